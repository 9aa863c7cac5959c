#pragma once
// The section editor: every input of one section of one strang and all its results at
// once. Each keystroke stores its value; leaving a box recalculates the section, looks for
// a change and shows everything again, the sketch of the section's losses included. Its
// keys take values from the choice lists (F2) and insert a section (F6); its buttons step
// to the neighbouring sections and strangs.

#include "ui/changewatch.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <span>
#include <vector>

class Box;
class ChoiceList;
class QLabel;
class QPushButton;
class Session;
class WindowFrame;
struct ChangeNotice;
class Windows;
struct Section;

class FrmTeilstr : public QWidget {
    Q_OBJECT
  public:
    explicit FrmTeilstr(Windows& windows);
    ~FrmTeilstr() override;

    // The section shown (Nb) of the current strang (Sb).
    qint16 Nb() const;
    qint16 Sb() const;

    // The section calculation of the section shown; its message lines are shown after it.
    void Ncalc();
    void ShowTeilstr();
    // An empty text shows the plain F1 hint.
    void ShowHelpLine(const QString& text);
    void CheckChanged();
    // What the user changed in the section is one step of the project's history.
    void recordEdit();
    // The project changed elsewhere (another window, undo, redo): the section is shown
    // again, or the one an undone step changed.
    void projectChanged(const ChangeNotice& n);

    // Where the sketch is drawn, in form units.
    static QRect sketchArea();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What the change detection compares: the section's inputs and results, the strang's
    // counts and references, and its texts.
    struct Measure {
        std::vector<float> values;
        QStringList texts;
    };
    Measure MeasureSection() const;
    void snapshot();

    Section& sec() const;
    void recalculate();
    // The flow of the section before, one path, the project's roughness: what a section
    // without them is shown and calculated with. True when one was taken.
    bool takeDefaults();
    void switchFlowInput(bool massLeft);
    void showMessages();
    // The plausibility hints of the section shown, beside the calculation's own lines.
    void showPlausibility();
    bool editorActive() const;

    // Building the window.
    struct NumberRow;
    static std::span<const NumberRow> numberRows();
    void buildLayout();
    void buildZetaRow(int k, const QString& zetaHelp);
    void buildSteps();
    void wire(const std::vector<Box*>& recalculating);
    // Quantities below 0 are refused unless `negative`.
    Box* numberBox(const char* name, int x, int y, int w, std::function<float&(Section&)> field,
                   const QString& help, bool negative = false);
    // A box left holding no number: the error line says so.
    void refusedText(const QString& typed);
    Box* integerBox(const char* name, int x, int y, int w, std::function<qint16&(Section&)> field,
                    const QString& help);
    Box* textBox(const char* name, int x, int y, int w, int maxLength,
                 std::function<void(const QString&)> store);
    QLabel* caption(const char* name, const QString& text, int x, int y, int w);
    QLabel* result(const char* name, int x, int y, int w, bool total = false);
    QPushButton* arrowButton(const char* name, const QString& text, int x, int y, int w);

    void noSelection(Box* box);
    // Filling boxes from the model stores nothing.
    void put(Box* box, const QString& text);

    void rkChosen(int index);
    void applyCrossSection(int index);
    void stoChosen(int index);
    void applyValveMode(int index);
    void showValveValues();
    void showResults();
    void showFlows();

    // Keys and navigation.
    void activation();
    // Calculates and shows the section, then takes the snapshot of the change detection.
    void showSection();
    void enterName();
    void leaveName();
    bool onKey(int key);
    QString pick(const QString& keyword);
    void pickPipe();
    void pickRoughness();
    void pickZeta(int k);
    void pickValve(bool withKv);
    void zetaLeft(int k);
    void insertSection();
    void stepSection(int delta);
    void stepStrang(int delta);
    void leaveFocusedBox();
    // False while the window closes or calculates: a failure's message box moves the
    // focus, which is no edit of the user's.
    bool listening() const { return !closing_ && !calculating_; }

    Session& s;
    Windows& windows_;
    WindowFrame* frame_;
    ChangeWatch<Measure> watch_;

    bool Showing = false;
    bool filling_ = false;
    bool closing_ = false;
    bool calculating_ = false;
    QString refusal_;
    float ZetaAtEntry = 0;
    std::array<float, 3> ZetaFromList{};

    Box* txtS_;
    Box* txtR_;
    Box* txtTsbez_;
    Box* txtPta_;
    Box* txtPte_;
    Box* txtMpin_;
    Box* txtVpin_;
    QLabel* lbMpin_;
    QLabel* lbVpin_;
    QLabel* lbMpVp_;
    QLabel* lblMpVp_;
    Box* txtPar_;
    ChoiceList* cboRK_;
    Box* txtLang_;
    Box* txtKs_;
    Box* txtDia_;
    Box* txtA1_;
    Box* txtA2_;
    Box* txtAka_;
    Box* txtUka_;
    QLabel* lbDia_;
    QLabel* lbA1_;
    QLabel* lbA2_;
    QLabel* lbAka_;
    QLabel* lbUka_;
    QLabel* lblFlow_;
    QLabel* lblRr_;
    std::array<Box*, 3> txtZeta_{};
    std::array<QLabel*, 3> lblZetxt_{};
    std::array<Box*, 3> txtAnz_{};
    QLabel* lblDpz_;
    ChoiceList* cboSto_;
    Box* txtKvin_;
    QLabel* lbKvin_;
    Box* txtDpin_;
    QLabel* lbDpin_;
    QLabel* lbKvb_;
    QLabel* lblKvb_;
    Box* txtVEnr_;
    QLabel* lbVEnr_;
    QLabel* lblVfab_;
    QLabel* lbVE_;
    QLabel* lblVE_;
    QLabel* lblDpk_;
    // The result labels with the field each shows.
    struct ResultLabel {
        QLabel* label;
        float Section::*field;
        int decimals;
    };
    std::vector<ResultLabel> results_;
    Box* txtTsbem_;
    QLabel* lblMeld_;
    QLabel* lblMelo_;
    QLabel* lblHlz_;
    QLabel* lblPlausi_;
    QPushButton* cmdPrevs_;
    QPushButton* cmdNexts_;
    QPushButton* cmdPrev_;
    QPushButton* cmdVerz_;
    QPushButton* cmdNext_;
};
