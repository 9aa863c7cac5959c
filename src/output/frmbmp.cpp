/*
 * Shows the bitmap named by s.HlpFile in a PictureArea, with Print, < and > buttons in a row below
 * it. When the path has the series form, the constructor reads the page and the page count from
 * single digits near its end; otherwise it hides the paging buttons. Paging writes the new page
 * digit into s.HlpFile itself and reloads, so the session's help file name always names the page
 * on screen. loadPicture logs a failure and leaves the previous picture in place.
 */
#include "frmbmp.h"

#include "files/errorlog.h"
#include "files/recordio.h"
#include "model/session.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/picturearea.h"
#include "ui/windowframe.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <cerrno>

namespace {

// The least size passed to restore.
constexpr int kMinHeight = 300;
constexpr int kMinWidth = 500;
// Pixels below the picture area reserved for the buttons.
constexpr int kButtonRow = 32;
// A picture is shown on at least this area, so that small pictures sit on white.
constexpr int kMinPictureWidth = 760;
constexpr int kMinPictureHeight = 534;

// The value of a page digit; anything else counts as 0.
qint16 digitAt(const QString& path, qsizetype at) {
    // An index out of range or a character that is not a digit gives 0, and so does a page count
    // that could not be read.
    if (at < 0 || at >= path.size() || !path[at].isDigit()) return 0;
    return static_cast<qint16>(path[at].digitValue());
}

} // namespace

FrmBmp::FrmBmp(Windows& windows)
    : windows_(windows), s(windows.s), frame_(new WindowFrame(this, windows, windowName::frmBmp)) {
    frame_->setCaption({QStringLiteral("Hilfe"), s.HlpFile});
    resize(780, 570);

    area_ = new PictureArea(this);
    picture2_ = new QLabel(area_);
    picture2_->setObjectName(QStringLiteral("Picture2"));
    picture2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture2_->setAutoFillBackground(true);
    picture2_->setPalette(area_->palette());
    picture2_->resize(kMinPictureWidth, kMinPictureHeight);
    area_->setPicture(picture2_);

    cmdPrint_ = new QPushButton(QStringLiteral("&Drucken"), this);
    cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrev_ = new QPushButton(QStringLiteral("<"), this);
    cmdPrev_->setObjectName(QStringLiteral("cmdPrev"));
    cmdNext_ = new QPushButton(QStringLiteral(">"), this);
    cmdNext_->setObjectName(QStringLiteral("cmdNext"));
    connect(cmdPrint_, &QPushButton::clicked, this, &FrmBmp::print);
    connect(cmdPrev_, &QPushButton::clicked, this, &FrmBmp::previous);
    connect(cmdNext_, &QPushButton::clicked, this, &FrmBmp::next);

    frame_->addCancelButton(QStringLiteral("cmdExit"), QStringLiteral("x"));

    // A series page is named ...<page>-<count>.bmp with single digits.
    const QString& path = s.HlpFile;
    // The length is clamped to 32767 so that it fits the qint16.
    pathLength_ = static_cast<qint16>(std::min<qsizetype>(path.size(), 32767));
    // Example: "4_Schema1-3.bmp" has 15 characters. Index 9 holds '-', index 8 holds '1' and index
    // 10 holds '3', so page_ is 1 and count_ is 3. The check assumes a four-character extension
    // such as ".bmp".
    if (path.size() >= 7 && path[path.size() - 6] == u'-') {
        page_ = digitAt(path, path.size() - 7);
        count_ = digitAt(path, path.size() - 5);
    } else {
        cmdPrev_->hide();
        cmdNext_->hide();
    }
    loadPicture();
    frame_->restore(true, QSize(kMinWidth, kMinHeight));
    layoutScrollBars();
}

void FrmBmp::loadPicture() {
    QImage picture;
    QString failure;
    QFile file(s.HlpFile);
    // errno is cleared so that fileErrorText sees only the error from this open.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        failure = fileErrorText(file, errno);
    } else {
        QImageReader reader(&file);
        if (!reader.read(&picture)) failure = QStringLiteral("kein lesbares Bild");
    }
    if (!failure.isEmpty()) {
        // The window keeps the picture it had.
        LogError(s, QStringLiteral("Bmp-"), QStringLiteral("Fehler beim Oeffnen: ") + failure);
        return;
    }
    picture2_->setPixmap(QPixmap::fromImage(picture));
    // After the label is resized, the area is fitted again so that its scroll range matches the
    // new picture.
    picture2_->resize(std::max(picture.width(), kMinPictureWidth),
                      std::max(picture.height(), kMinPictureHeight));
    area_->fit();
}

void FrmBmp::resizeEvent(QResizeEvent*) {
    layoutScrollBars();
}

void FrmBmp::layoutScrollBars() {
    // Below 80 pixels of height the layout is skipped, which would otherwise leave the area a
    // negative height.
    if (height() < 80) return;
    const int vh = height() - kButtonRow;
    area_->place(QRect(0, 0, width(), vh));
    const int y = vh + 4;
    cmdPrint_->setGeometry(4, y, 81, 25);
    cmdPrev_->setGeometry(93, y, 33, 25);
    cmdNext_->setGeometry(130, y, 33, 25);
}

// Replaces the page digit at size − 7 with page % 10: page 2 turns "…1-3.bmp" into "…2-3.bmp".
// page_ is updated even when the path is too short to hold the digit.
void FrmBmp::setPage(int page) {
    page_ = static_cast<qint16>(page);
    const qsizetype at = s.HlpFile.size() - 7;
    if (at < 0) return;
    s.HlpFile[at] = QChar(u'0' + page_ % 10);
    loadPicture();
}

// Wraps around: with page 3 of 3 the next page is 1; in previous, page 1 goes back to count_.
void FrmBmp::next() {
    setPage(page_ >= count_ ? 1 : page_ + 1);
}

void FrmBmp::previous() {
    setPage(page_ < 2 ? count_ : page_ - 1);
}

void FrmBmp::print() {
    printWindowImage(windows_.dialogs, this, QStringLiteral("Hilfe"));
}

// The true matches the restore(true, …) in the constructor.
void FrmBmp::closeEvent(QCloseEvent* event) {
    frame_->remember(true);
    event->accept();
}
