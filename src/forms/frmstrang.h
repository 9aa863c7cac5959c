#pragma once
// The strang editor, the second editing level: the current strang's name and reference
// strang, one line per section with its main results, and the strang's totals. Here
// sections are inserted, copied and deleted, the previous or next strang is shown, and a
// section is opened in the section editor.

#include "ui/changewatch.h"

#include <QString>
#include <QWidget>

class Box;
class QLabel;
class QListWidget;
class QPushButton;
class Session;
struct ChangeNotice;
struct Strang;
class WindowFrame;
class Windows;

class FrmStrang : public QWidget {
    Q_OBJECT
  public:
    explicit FrmStrang(Windows& windows);

    // The steps of an activation: caption, header, strang calculation, display, snapshot.
    void activated();
    // The strang calculation of the current strang with its message lines.
    void Ncalc();
    void ShowStrang();
    void ListTeilstr();
    // Hands the selected section to the section editor and opens it.
    void OpenTeilstr();
    // The change check; a change is recorded as a step named `label` (empty: an edit of
    // the strang's name or reference).
    void CheckStrangChanged(const QString& label = {});
    // The project changed elsewhere (another window, undo, redo): the strang is shown again.
    void projectChanged(const ChangeNotice& n);
    void markTeilstr();   // "&Kopieren Teilstr"
    void insertTeilstr(); // "&Einfügen Teilstr", the Insert key
    void deleteTeilstr(); // "&Löschen Teilstr", the Delete key

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // What the change check compares: the section count, the reference number, the name,
    // of the strang it was taken of.
    struct Snapshot {
        int strang = 0;
        qint16 nts = 0;
        qint16 stref = 0;
        QString name;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshotNow() const;
    // The current strang Sb, taken within 1..120 whatever another window left in it.
    int sb() const;
    Strang& current() const;

    bool keyPressed(class QKeyEvent* key);
    void nameEntered();
    void strefEntered();
    void strefLeftForControl();
    void step(int delta); // "<" and ">"
    void showNumber();
    void showMark();
    void message(const QString& title, const QString& text);

    Windows& windows_;
    Session& s;
    WindowFrame* frame_;
    Box* txtR_;
    Box* txtRbez_;
    Box* txtStref_;
    QPushButton* cmdPrev_;
    QPushButton* cmdVerz_;
    QPushButton* cmdNext_;
    QLabel* lblTabko_;
    QListWidget* lstTeilstr_;
    QLabel* lblTotal_;
    QPushButton* cmdDelete_;
    QPushButton* cmdCopy_;
    QPushButton* cmdInsert_;
    QLabel* lblMeld_;
    QLabel* lblMelo_;
    QLabel* lblHlz_;
    // Another window may have moved Sb on since the snapshot: a different strang is no change
    // made here (the editor checked its own strang when the user left it).
    ChangeWatch<Snapshot> watch_{[this] { return snapshotNow(); },
                                 [](const Snapshot& now, const Snapshot& before) {
                                     return now.strang == before.strang && !(now == before);
                                 }};
    bool showing_ = false; // the display writes the boxes: that is no input
    bool calculating_ = false;
    int listed_ = 0; // the strang whose sections the list shows
};
