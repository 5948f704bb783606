/*
 * Drives the Series page's pictures: the two small obverse and reverse labels, the large view in
 * ImagePanel with its caption strip, the measured-size rendering, and a magnifier over the large
 * view. Input arrives through one event filter installed on the small pictures, the large image,
 * its caption and the panel. A click on a small picture opens the large view, the size button or
 * stack picker renders the measured size, and BigImageDown returns to the tree layout. The panel's
 * "Tag" property records which view is open; PictureClick and ViewSizeCloses read it to choose
 * between opening, switching and closing. big_ keeps the unscaled image, and ShowBigPicture scales
 * it again whenever BigImage resizes.
 */
#include "browse/seriespictures/ui/seriespicturepanel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "core/model/blocks.h"
#include "core/model/currproc.h"
#include "core/model/helpers.h"
#include "core/model/seriestree.h"
#include "browse/seriespictures/seriespictures.h"
#include "browse/seriespictures/ui/picturebox.h"
#include "browse/tree/seriesselection.h"
#include "browse/shell/ui/mainform.h"
#include "browse/shell/ui/mainwidgets.h"
#include "browse/seriespictures/viewsize.h"

namespace {

// The magnifier shows a square of the view this many times larger.
constexpr int LoupeScale = 3;
constexpr int GlassSize = 225;  // 150 at scale 1.5

int Tag(const QWidget *w)
{
    // A widget without the property gives 0, because an invalid QVariant converts to 0.
    return w->property("Tag").toInt();
}

} // namespace

TSeriesPicturePanel::TSeriesPicturePanel(TMainForm &form) : QObject(&form), f_(form)
{
    // Kept in a replaceable member; BigLabelDblClick checks that it is set before calling it.
    OpenFile = [](const QString &file) { MultiPlatformOpen(file); };
    // The large picture follows the panel's size, never the other way round.
    f_.BigImage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Without tracking, BigImage would get MouseMove only while a button is held; the filter still
    // moves the glass only while it is visible.
    f_.BigImage->setMouseTracking(true);
    f_.MagnifierGlass->setFixedSize(GlassSize, GlassSize);
    f_.MagnifierGlass->setFrameShape(QFrame::Box);
    // Presses and moves over the glass then reach BigImage underneath rather than the glass.
    f_.MagnifierGlass->setAttribute(Qt::WA_TransparentForMouseEvents);
    // One filter serves all five widgets; eventFilter tells them apart by the watched object.
    for (QObject *o : {static_cast<QObject *>(f_.ObverseImage), static_cast<QObject *>(f_.ReverseImage),
                       static_cast<QObject *>(f_.BigImage), static_cast<QObject *>(f_.BigLabel),
                       static_cast<QObject *>(f_.ImagePanel)})
        o->installEventFilter(this);
    for (QLabel *small : {f_.ObverseImage, f_.ReverseImage})
        small->setCursor(Qt::PointingHandCursor);
    // Both controls pass themselves as the sender, so ViewSizeCloses can tell a picker change from
    // a button press.
    connect(f_.ViewSizeBtn, &QPushButton::clicked, this, [this] { ViewSizeBtnClick(f_.ViewSizeBtn); });
    connect(f_.StackPickerBox, &QComboBox::currentIndexChanged, this, [this] { ViewSizeBtnClick(f_.StackPickerBox); });
}

// Returns whether a picture was loaded. A TPictureBox supplies its decode size; any other label
// gets an empty QSize, which reads the file at full size. A failed load clears the pixmap.
bool TSeriesPicturePanel::ShowImage(QLabel *image, const QString &stored, int country, bool obverse, bool paper)
{
    CurrProcGuard guard(Blocks::ShowImage);
    // The small pictures are decoded at the size they are shown at; the
    // large view reads the file again at full size.
    auto *box = qobject_cast<TPictureBox *>(image);
    const QImage picture =
        LoadPicture(fullpath(f_.State, stored, country, obverse, paper), box ? box->DecodeBox() : QSize());
    const bool loaded = !picture.isNull();
    image->setPixmap(loaded ? QPixmap::fromImage(picture) : QPixmap());
    // Only the two small labels have a "no image" note, and the note takes the picture's place
    // when loading fails.
    if (image == f_.ObverseImage || image == f_.ReverseImage) {
        QLabel *note = image == f_.ObverseImage ? f_.ObverseNoImageLabel : f_.ReverseNoImageLabel;
        image->setVisible(loaded);
        note->setVisible(!loaded);
    }
    return loaded;
}

void TSeriesPicturePanel::Image2Click(QObject *sender)
{
    CurrProcGuard guard(Blocks::OpenLargePicture);
    const bool obverse = sender == f_.ObverseImage;
    QLabel *small = obverse ? f_.ObverseImage : f_.ReverseImage;
    // PictureClick decides from the current Tag, the side clicked and whether that side shows a
    // picture. The new Tag is stored before acting, so Close and Nothing also update the state.
    const tPictureClick click = PictureClick(Tag(f_.ImagePanel), obverse, !small->pixmap().isNull());
    f_.ImagePanel->setProperty("Tag", click.Tag);
    if (click.Action == tBigViewAction::Close) {
        BigImageDown();
        return;
    }
    // The Tag has already changed here, even though the view stays as it is.
    if (click.Action == tBigViewAction::Nothing || !f_.State.SelectedTreeNode)
        return;
    const tnodeinfo &n = *f_.State.SelectedTreeNode;
    const QString path = fullpath(f_.State, obverse ? n.Obverse : n.Reverse, n.Country);
    big_ = LoadPicture(path);
    // The fallback is the small picture at its decoded size, so the large view shows it scaled up.
    if (big_.isNull())  // gone since it was shown small
        big_ = small->pixmap().toImage();
    // The file as found on disk, so a double-click opens it even when the
    // stored name differs in case.
    const QString found = FindPictureFile(path);
    BigLabelFile = found.isEmpty() ? path : found;

    // Paper money puts the caption strip at the top and relays the window; coins keep it at the
    // bottom.
    const bool paper = n.CoinShape == PaperMoneyShape;
    PlaceCaptionStrip(paper);
    f_.BigLabelLayout->show();
    if (paper)
        f_.LayoutMainForm(true);
    const QFontMetricsF fm(f_.BigLabel->font());
    // The caption is shortened to fit the view area's height less 20 pixels, never below 0,
    // measured with the label's font. A 300-pixel-high area leaves 280.
    const double room = std::max(0, f_.SeriesViewArea->height() - 20);
    f_.BigLabel->setText(QStringLiteral("  ") +
                         ShortCaption(BigLabelFile, room, [&fm](const QString &t) { return fm.horizontalAdvance(t); }));
    f_.ImagePanel->show();
    f_.TreeBaseLayout->hide();
    f_.BigLabel->show();
    f_.StackPickerLayout->hide();
    f_.ViewSizeBtn->setVisible(ViewSizeVisible(n));
    f_.FavoriteBox->show();
    // The panel is shown first, so ShowBigPicture can fall back to its size if BigImage has none
    // yet.
    ShowBigPicture();
    f_.PlaceBigLabel();
}

// Also runs on HideCoinPages and when the mouse leaves the large picture. It resets the Tag to
// BigViewClosed on every call, so the next click starts from the closed state.
void TSeriesPicturePanel::BigImageDown()
{
    CurrProcGuard guard(Blocks::BigImageDown);
    f_.BigImage->unsetCursor();
    f_.MagnifierGlass->hide();
    // The button only serves series measured for it.
    const tnodeinfo *n = f_.State.SelectedTreeNode;
    f_.ViewSizeBtn->setVisible(n && ViewSizeVisible(*n));
    f_.FavoriteBox->show();
    f_.StackPickerLayout->hide();
    // A second call while the view is already closed does not lay the window out again.
    if (!f_.ImagePanel->isHidden()) {
        f_.BigLabel->hide();
        f_.ImagePanel->hide();
        f_.BigLabelLayout->hide();
        f_.TreeBaseLayout->show();
        f_.LayoutMainForm(f_.SelectedIsPaper());
    }
    f_.ImagePanel->setProperty("Tag", int(BigViewClosed));
}

void TSeriesPicturePanel::ViewSizeBtnClick(QObject *sender)
{
    CurrProcGuard guard(Blocks::ViewSize);
    tnodeinfo *n = f_.State.SelectedTreeNode;
    if (!n)
        return;
    // ViewSizeCloses decides from the Tag, whether the panel is open and whether the stack picker
    // sent the request.
    if (ViewSizeCloses(Tag(f_.ImagePanel), !f_.ImagePanel->isHidden(), sender == f_.StackPickerBox)) {
        BigImageDown();
        return;
    }
    const bool paper = n->CoinShape == PaperMoneyShape;
    f_.FavoriteBox->hide();
    // Paper money has no stack picker.
    f_.StackPickerLayout->setVisible(!paper);
    f_.BigLabelLayout->show();
    PlaceCaptionStrip(paper);
    f_.LayoutMainForm(paper);
    // With no file name, a double-click on the size caption opens nothing.
    BigLabelFile.clear();
    f_.ImagePanel->setProperty("Tag", int(BigViewSize));
    f_.BigLabel->setText(QStringLiteral(" Size: ") + NodeInfoToMeasurementStr(*n, true));
    f_.ImagePanel->show();
    f_.TreeBaseLayout->hide();
    // The measured-size picture is rendered from the selected series, the picker's stack choice
    // and the legend box.
    big_ = RenderViewSize(*n, f_.StackPickerBox->currentIndex(), f_.LegendCheckBox->isChecked());
    ShowBigPicture();
    f_.BigLabel->show();
    f_.PlaceBigLabel();
}

void TSeriesPicturePanel::BigLabelDblClick()
{
    // A name made only of blanks opens nothing.
    if (!BigLabelFile.trimmed().isEmpty() && OpenFile)
        OpenFile(BigLabelFile);
}

void TSeriesPicturePanel::PlaceCaptionStrip(bool paper)
{
    // Only works when the series view area uses a box layout; otherwise the strip stays where it
    // is.
    auto *area = qobject_cast<QBoxLayout *>(f_.SeriesViewArea->layout());
    if (!area)
        return;
    // The strip is removed before it is inserted again, so repeated calls move it without adding
    // it twice.
    area->removeWidget(f_.BigLabelLayout);
    if (paper)
        area->insertWidget(0, f_.BigLabelLayout);
    else
        area->addWidget(f_.BigLabelLayout);
}

void TSeriesPicturePanel::ShowBigPicture()
{
    // Falls back to the panel's size while BigImage has an empty size, for example before it has
    // been laid out.
    const QSize room = f_.BigImage->size().isEmpty() ? f_.ImagePanel->size() : f_.BigImage->size();
    // A null image clears the label. An image with no room to fit is shown unscaled.
    if (big_.isNull() || room.isEmpty()) {
        f_.BigImage->setPixmap(QPixmap::fromImage(big_));
        return;
    }
    // The image is always scaled from the unscaled big_, so repeated resizes do not blur it
    // further.
    f_.BigImage->setPixmap(
        QPixmap::fromImage(big_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// span = 225 / 3 = 75, so a 75×75 square of the shown pixmap, centred on the cursor, fills the
// 225×225 lens. With BigImage 800 wide, a 600-wide pixmap and the cursor at x 400, origin x is 100
// and the source starts at x 400 − 100 − 37 = 263.
void TSeriesPicturePanel::MoveMagnifier(QPoint at)
{
    QLabel *glass = f_.MagnifierGlass;
    const QPixmap shown = f_.BigImage->pixmap();
    if (shown.isNull())
        return;
    // The pixmap is centred in the label.
    const QPoint origin((f_.BigImage->width() - shown.width()) / 2, (f_.BigImage->height() - shown.height()) / 2);
    const int span = GlassSize / LoupeScale;
    const QRect source(at - origin - QPoint(span / 2, span / 2), QSize(span, span));
    QPixmap lens(GlassSize, GlassSize);
    // The white fill shows wherever the source square runs past the pixmap's edge.
    lens.fill(Qt::white);
    {
        QPainter p(&lens);
        p.drawPixmap(lens.rect(), shown, source);
    }
    glass->setPixmap(lens);
    // The glass is centred on the cursor in ImagePanel coordinates.
    const QPoint centre = f_.BigImage->mapTo(f_.ImagePanel, at);
    glass->move(centre - QPoint(glass->width() / 2, glass->height() / 2));
    glass->raise();
}

void TSeriesPicturePanel::CentreMagnifier()
{
    QLabel *glass = f_.MagnifierGlass;
    glass->move((f_.ImagePanel->width() - glass->width()) / 2, (f_.ImagePanel->height() - glass->height()) / 2);
}

bool TSeriesPicturePanel::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A release on a small picture is consumed, so only this handler acts on it.
    if ((watched == f_.ObverseImage || watched == f_.ReverseImage) && type == QEvent::MouseButtonRelease) {
        Image2Click(watched);
        return true;
    }
    if (watched == f_.BigLabel && type == QEvent::MouseButtonDblClick) {
        BigLabelDblClick();
        return true;
    }
    // A resize re-centres the glass and still passes on to the panel.
    if (watched == f_.ImagePanel && type == QEvent::Resize) {
        CentreMagnifier();
        return false;
    }
    if (watched == f_.BigImage) {
        switch (type) {
        // Press shows the glass and release hides it, so the glass is visible only while the
        // button is held.
        case QEvent::MouseButtonPress:
            f_.BigImage->setCursor(Qt::CrossCursor);
            f_.MagnifierGlass->show();
            MoveMagnifier(static_cast<QMouseEvent *>(event)->position().toPoint());
            return true;
        case QEvent::MouseMove:
            if (!f_.MagnifierGlass->isHidden())
                MoveMagnifier(static_cast<QMouseEvent *>(event)->position().toPoint());
            return false;
        case QEvent::MouseButtonRelease:
            f_.MagnifierGlass->hide();
            return true;
        case QEvent::Leave:
            // Leaving the large picture closes the whole large view, not only the magnifier.
            BigImageDown();
            return false;
        case QEvent::Resize:
            ShowBigPicture();
            return false;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
