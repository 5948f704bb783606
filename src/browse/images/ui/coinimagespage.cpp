/*
 * The Images page of a coin entry. A column of radio buttons picks one of the selected coin's
 * pictures, and the page shows it in one of two ways: a bitmap in a scrollable, zoomable viewer
 * with sliders that adjust it, or a PDF in a multi-page view with its own zoom. A choice flows
 * from the radio's toggle to ImageRadioObvChange, then to LoadCoinImage. LoadCoinImage resolves
 * SelectedFile and either loads the PDF or decodes the bitmap into OrgImage, then recomputes the
 * adjusted copy held by PictureView. OrgImage stays the untouched original, so every slider change
 * is recomputed from it rather than piled up. Commands that alter the entry end in Changed(),
 * which marks the collection modified and refreshes the main window.
 */
#include "browse/images/ui/coinimagespage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>
#include <QWheelEvent>

#include "core/model/blocks.h"
#include "core/files/collectionsettings.h"
#include "core/model/currproc.h"
#include "core/program/epicmessage.h"
#include "core/program/errorreport.h"
#include "core/model/helpers.h"
#include "core/model/mainstate.h"
#include "browse/seriespictures/seriespictures.h"
#include "platform/clipboard.h"
#include "platform/paths.h"
#include "platform/uiservices.h"
#include "core/program/ui/widgetkit.h"

namespace {

// Builds the message carried by thrown read errors, with the path in the platform's separators;
// for example "C:/p/a.jpg" appears with backslashes on Windows.
QString ReadError(const QString &file, const QString &why)
{
    return QStringLiteral("The picture \"%1\" cannot be read: %2").arg(QDir::toNativeSeparators(file), why);
}

// Decides by the name's suffix alone, in any case ("A.PDF" counts). Whether the content really is
// a PDF is found out only when it is loaded.
bool IsPdf(const QString &file)
{
    return file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

// The picture dialogs' filters, with each pattern in both cases as this
// system's dialogs match names exactly.
QString BothCases(const QString &patterns)
{
    // Each pattern is replaced by its lower- and upper-case forms, so a mixed-case one such as
    // "*.Jpeg" becomes "*.jpeg *.JPEG". A pattern with no letters, such as "*", yields two equal
    // forms, and the duplicate is removed.
    QStringList out;
    for (const QString &p : patterns.split(QLatin1Char(' ')))
        out << p.toLower() << p.toUpper();
    out.removeDuplicates();
    return out.join(QLatin1Char(' '));
}

// Each row becomes "caption (patterns)", and the rows are joined with ";;" in the file-dialog
// filter syntax of Qt. The "All" row comes first, so it is the dialog's initial filter.
QString LoadFilter()
{
    const std::pair<const char *, const char *> rows[] = {
        {"All (jpg, bmp, gif, tif, png, PDF)", "*.jpg *.bmp *.gif *.tif *.png *.pdf"},
        {"JPG: JPEG file", "*.jpg *.Jpeg"},
        {"BMP: Bitmap file", "*.bmp"},
        {"GIF: Bitmap file", "*.gif"},
        {"TIF: Tag Image File Format", "*.tif"},
        {"PNG: Portable Network Graphic", "*.png"},
        {"PDF: Portable Document Format", "*.pdf"},
    };
    QStringList lines;
    for (const auto &[caption, patterns] : rows)
        lines << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(caption), BothCases(QString::fromLatin1(patterns)));
    return lines.join(QStringLiteral(";;"));
}

// The PDF zoom slider works in hundredths of the zoom factor, so its range 25 to 800 means factors
// from 0.25 to 8.
constexpr int PdfZoomMin = 25;    // hundredths: 0.25
constexpr int PdfZoomMax = 800;   // 8
// Resolution forced on the printer for bitmap printing, set after the print dialog has closed.
constexpr int PrintDpi = 1200;
// Largest side, in pixels, of a PDF page rendered for printing.
constexpr int PdfRenderCap = 8192;

} // namespace

// ---------------------------------------------------------------------------
// The bitmap viewer

TPictureView::TPictureView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("iViewImage"));
}

// Replaces the picture and resizes the widget to the current scale, so the scroll area around it
// updates its scroll bars.
void TPictureView::SetImage(const QImage &image)
{
    image_ = image;
    Resize();
    update();
}

void TPictureView::SetScale(double scale)
{
    // The floor keeps the widget from shrinking to nothing. An unchanged scale returns early,
    // which skips a resize and a repaint.
    scale = std::max(scale, 0.01);
    if (scale == scale_)
        return;
    scale_ = scale;
    Resize();
    update();
}

void TPictureView::Resize()
{
    // Each side is the image side times the scale, rounded and at least 1. For example, 801 by 600
    // at 0.5 gives 401 by 300. A null image gives 0 by 0. The size is fixed, so the surrounding
    // scroll area scrolls over it instead of squeezing it.
    const QSize size = image_.isNull() ? QSize(0, 0)
                                       : QSize(std::max(1, int(std::lround(image_.width() * scale_))),
                                               std::max(1, int(std::lround(image_.height() * scale_))));
    setFixedSize(size);
}

void TPictureView::paintEvent(QPaintEvent *)
{
    if (image_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawing into rect() stretches the picture to the scaled widget size, and the smooth
    // transform keeps the scaling from looking blocky.
    p.drawImage(rect(), image_);
}

void TPictureView::wheelEvent(QWheelEvent *event)
{
    // Without Ctrl the wheel goes to the base class, which passes it on so the scroll area
    // scrolls.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QWidget::wheelEvent(event);
        return;
    }
    // Each notch multiplies or divides the scale by 1.1: 1.0, then 1.1, then 1.21. The result is
    // clamped to the range 0.01 to 10, and 10 matches the zoom bar's maximum of 1000 percent.
    const double factor = event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1;
    SetScale(std::clamp(scale_ * factor, 0.01, 10.0));
    // Emitted so the page's zoom bar and its label follow a wheel zoom.
    Q_EMIT ScaleChanged(scale_);
    event->accept();
}

// ---------------------------------------------------------------------------
// The page

tCoinInfo *TCoinImagesPage::SelectedCoin() const
{
    // The row comes from the shared main state. A row of -1, or one past the list, gives null, and
    // every command checks for null before acting.
    const int row = state_.CoinGridRow;
    return row >= 0 && row < static_cast<int>(state_.CurrCoinList.size()) ? state_.CurrCoinList[size_t(row)] : nullptr;
}

// Lays the page out as a centre column (caption bar, bitmap scroll area, PDF view) beside a
// fixed-width side panel. It ends by showing nothing and settling the caption and buttons, so the
// page starts out empty even before a coin is chosen.
TCoinImagesPage::TCoinImagesPage(tMainState &state, std::vector<QRadioButton *> &radios, QWidget *parent)
    : QWidget(parent), state_(state), radios_(radios)
{
    setObjectName(QStringLiteral("ImagesPage"));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(4, 4, 4, 4);

    // Centre: the caption bar over the bitmap viewer or the PDF view.
    auto *centre = new QVBoxLayout;
    // The caption bar holds three labels: a red repository mark, the selectable stored path, and
    // the picture size in blue.
    ScanLabelLayout = Make<QWidget>("ScanLabelLayout");
    ScanLabelLayout->setCursor(Qt::PointingHandCursor);
    ScanLabelLayout->setToolTip(QStringLiteral("Double-click to open the picture"));
    auto *scan = new QHBoxLayout(ScanLabelLayout);
    scan->setContentsMargins(2, 2, 2, 2);
    ScanLabelRepository = Make<QLabel>("ScanLabelRepository");
    ScanLabelRepository->setStyleSheet(QStringLiteral("color: red"));
    ScanLabelBlack = Make<QLabel>("ScanLabelBlack");
    ScanLabelBlack->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ScanLabelBlue = Make<QLabel>("ScanLabelBlue");
    ScanLabelBlue->setStyleSheet(QStringLiteral("color: blue"));
    scan->addWidget(ScanLabelRepository);
    scan->addWidget(ScanLabelBlack, 1);
    scan->addWidget(ScanLabelBlue);
    // Both the bar and the selectable path label are watched, so a double-click on either one
    // opens the picture.
    ScanLabelLayout->installEventFilter(this);
    ScanLabelBlack->installEventFilter(this);
    centre->addWidget(ScanLabelLayout);

    // The viewer sits inside the scroll area, which centres it when it is smaller than the
    // viewport.
    PictureView = new TPictureView;
    iView = Make<QScrollArea>("iView");
    iView->setWidget(PictureView);
    iView->setAlignment(Qt::AlignCenter);
    iView->setFrameShape(QFrame::StyledPanel);
    centre->addWidget(iView, 1);

    ImagesPDFLayout = Make<QWidget>("ImagesPDFLayout");
    auto *pdf = new QVBoxLayout(ImagesPDFLayout);
    pdf->setContentsMargins(0, 0, 0, 0);
    // The page owns the document. The view shows every page in sequence, and custom zoom mode lets
    // the slider set the factor.
    CoinPdfDocument = new QPdfDocument(this);
    CoinPdfDocument->setObjectName(QStringLiteral("FPdf2"));
    CoinPdfView = Make<QPdfView>("FPdfView2", ImagesPDFLayout);
    CoinPdfView->setDocument(CoinPdfDocument);
    CoinPdfView->setPageMode(QPdfView::PageMode::MultiPage);
    CoinPdfView->setZoomMode(QPdfView::ZoomMode::Custom);
    pdf->addWidget(CoinPdfView);
    centre->addWidget(ImagesPDFLayout, 1);
    h->addLayout(centre, 1);

    h->addWidget(BuildSide());

    connect(PictureView, &TPictureView::ScaleChanged, this, [this](double scale) {
        // The viewer's own zoom moves the bar, which then only relabels.
        ZoomBar->setValue(int(std::lround(scale * 100)));
    });
    ShowNothing();
    UpdateImageCaption(false);
    UpdateImageButtons();
}

TCoinImagesPage::~TCoinImagesPage() = default;

// Builds the side panel from top to bottom: the picture radios with the name editor, the five
// command buttons, the adjustment controls and the PDF zoom controls. The panel sits in a scroll
// area 250 pixels wide with no horizontal scroll bar.
QWidget *TCoinImagesPage::BuildSide()
{
    auto *side = Make<QWidget>("ImagesSide");
    auto *v = new QVBoxLayout(side);
    v->setContentsMargins(2, 2, 2, 2);

    ImageRadioPanel = Make<QWidget>("ImageRadioPanel");
    auto *rv = new QVBoxLayout(ImageRadioPanel);
    rv->setContentsMargins(0, 0, 0, 0);
    rv->setSpacing(2);
    ImageGroup = new QButtonGroup(this);
    ImageGroup->setObjectName(QStringLiteral("ImageGroup"));
    ImageRadioObv = Make<QRadioButton>("ImageRadioObv", QStringLiteral("Obverse Image"));
    ImageRadioRev = Make<QRadioButton>("ImageRadioRev", QStringLiteral("Reverse image"));
    ImageRadioReceipt = Make<QRadioButton>("ImageRadioReceipt", QStringLiteral("Receipt Image"));
    ImageRadioAdd = Make<QRadioButton>("ImageRadioAdd", QStringLiteral("Add another image"));
    for (QRadioButton *r : {ImageRadioObv, ImageRadioRev, ImageRadioReceipt, ImageRadioAdd}) {
        // Tag 0 marks the fixed radios. Radios for further pictures carry their slot's tag, always
        // above 0, and CheckedSlot, CheckSlot and BuildImageRadios tell the two kinds apart by it.
        r->setProperty("Tag", 0);
        ImageGroup->addButton(r);
        rv->addWidget(r);
        // toggled fires for the radio being unchecked as well as for the one being checked.
        // Reacting only to "on" loads the picture once per choice.
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ImageRadioObvChange();
        });
    }
    {
        const QSignalBlocker quiet(ImageRadioObv);  // nothing to show before the page is built
        ImageRadioObv->setChecked(true);
    }
    // radios_ refers to the caller's vector, so the caller sees the radios in display order:
    // Obverse, Reverse, Receipt, any further pictures, then Add last.
    radios_ = {ImageRadioObv, ImageRadioRev, ImageRadioReceipt, ImageRadioAdd};
    // The editor is a child of the radio panel so it can be placed over a further picture's radio
    // when that radio is clicked. It stays hidden until then.
    ImageNameEdit = Make<QLineEdit>("ImageNameEdit", ImageRadioPanel);
    ImageNameEdit->setMaxLength(24);
    ImageNameEdit->hide();
    connect(ImageNameEdit, &QLineEdit::editingFinished, this, [this] { ImageNameEditExit(); });
    v->addWidget(ImageRadioPanel);

    // Each command button calls its handler through Guarded. fn is captured by value, so every
    // button keeps its own handler.
    auto button = [&](QPushButton *&b, const char *name, const QString &caption, void (TCoinImagesPage::*fn)()) {
        b = Make<QPushButton>(name, caption);
        connect(b, &QPushButton::clicked, this, [this, fn] { Guarded([&] { (this->*fn)(); }); });
        v->addWidget(b);
    };
    button(LoadImageButton, "LoadImageButton", QStringLiteral("Load Image"), &TCoinImagesPage::LoadImageButtonClick);
    button(PasteImageButton, "PasteImageButton", QStringLiteral("Paste Image"), &TCoinImagesPage::PasteImageButtonClick);
    button(SaveImageButton, "SaveImageButton", QStringLiteral("Save Image"), &TCoinImagesPage::SaveImageButtonClick);
    button(EraseImageButton, "EraseImageButton", QStringLiteral("Remove Image"), &TCoinImagesPage::EraseImageButtonClick);
    button(PrintImageButton, "PrintImageButton", QStringLiteral("Print Image"), &TCoinImagesPage::PrintImageButtonClick);

    v->addWidget(BuildEffects());

    CoinPDFLayout = Make<QWidget>("CoinPDFLayout");
    auto *pv = new QVBoxLayout(CoinPDFLayout);
    pv->setContentsMargins(0, 6, 0, 0);
    CoinZoomPFDFh = Make<QPushButton>("CoinZoomPFDFh", QStringLiteral("Fit height"));
    CoinZoomPFDFw = Make<QPushButton>("CoinZoomPFDFw", QStringLiteral("Fit width"));
    for (QPushButton *b : {CoinZoomPFDFh, CoinZoomPFDFw}) {
        pv->addWidget(b);
        // Both fit buttons share one handler, which tells width from height by the button pointer
        // passed in.
        connect(b, &QPushButton::clicked, this, [this, b] { CoinZoomPFDFhClick(b); });
    }
    pv->addWidget(new QLabel(QStringLiteral("Zoom")));
    CoinPDFZoomTrackBar = Make<QSlider>("CoinPDFZoomTrackBar", Qt::Horizontal);
    // The slider starts at the minimum. ShowPdf sets a fitted zoom whenever a document is loaded.
    CoinPDFZoomTrackBar->setRange(PdfZoomMin, PdfZoomMax);
    CoinPDFZoomTrackBar->setValue(PdfZoomMin);
    connect(CoinPDFZoomTrackBar, &QSlider::valueChanged, this, [this] { SetPdfViewZoom(); });
    pv->addWidget(CoinPDFZoomTrackBar);
    v->addWidget(CoinPDFLayout);
    v->addStretch(1);

    SidePanelScrollBox = Make<QScrollArea>("VertScrollBox1");
    SidePanelScrollBox->setWidget(side);
    SidePanelScrollBox->setWidgetResizable(true);
    SidePanelScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SidePanelScrollBox->setFixedWidth(250);
    return SidePanelScrollBox;
}

// The box must already have a QVBoxLayout, because the cast does not check. The reset value is
// kept as the "ResetValue" property, which ResetControls reads back.
QSlider *TCoinImagesPage::AddTrackBar(QWidget *box, const char *name, const QString &caption, int min, int max,
                                      int reset)
{
    auto *layout = static_cast<QVBoxLayout *>(box->layout());
    if (!caption.isEmpty())
        layout->addWidget(new QLabel(caption));
    auto *bar = Make<QSlider>(name, Qt::Horizontal);
    bar->setRange(min, max);
    bar->setValue(reset);
    bar->setProperty("ResetValue", reset);
    layout->addWidget(bar);
    return bar;
}

QWidget *TCoinImagesPage::BuildEffects()
{
    ImageEffectsLayout = Make<QWidget>("ImageEffectsLayout");
    auto *v = new QVBoxLayout(ImageEffectsLayout);
    v->setContentsMargins(0, 6, 0, 0);
    v->setSpacing(1);
    ResetEffectsButton = Make<QPushButton>("Button2", QStringLiteral("Reset image adjustments"));
    connect(ResetEffectsButton, &QPushButton::clicked, this, [this] { Guarded([this] { ResetImageEffects(); }); });
    v->addWidget(ResetEffectsButton);
    auto *note = Make<QLabel>("ImageEffectsNote",
                              QStringLiteral("Changes to the settings below are temporary unless you save the image to "
                                             "disk; if you switch to another tab without saving the image, the image "
                                             "will revert to its original appearance."));
    note->setWordWrap(true);
    v->addWidget(note);

    ZoomLabel = Make<QLabel>("ZoomLabel", QStringLiteral("Zoom 100%"));
    v->addWidget(ZoomLabel);
    // The zoom bar is left out of effectBars_, so resetting the adjustments does not touch it.
    // FitImageZoom sets it instead.
    ZoomBar = AddTrackBar(ImageEffectsLayout, "TrackBar10", QString(), 0, 1000, 100);
    // The bar drives the viewer's scale in percent. A value of 0 becomes the viewer's floor of
    // 0.01.
    connect(ZoomBar, &QSlider::valueChanged, this, [this](int value) {
        ZoomLabel->setText(QStringLiteral("Zoom %1%").arg(value));
        PictureView->SetScale(value / 100.0);
    });
    CropCheckBox = Make<QCheckBox>("CropCheckBox", QStringLiteral("Crop Image"));
    connect(CropCheckBox, &QCheckBox::toggled, this, [this] { Guarded([this] { CropCheckBoxChange(); }); });
    v->addWidget(CropCheckBox);

    ContrastBar = AddTrackBar(ImageEffectsLayout, "TrackBar11", QStringLiteral("Contrast"), 0, 200, 100);
    BrightnessBar = AddTrackBar(ImageEffectsLayout, "TrackBar12", QStringLiteral("Brightness"), -70, 70, 0);
    SaturationBar = AddTrackBar(ImageEffectsLayout, "TrackBar13", QStringLiteral("Saturation"), 0, 100, 100);
    SharpenBar = AddTrackBar(ImageEffectsLayout, "TrackBar14", QStringLiteral("Sharpen"), 0, 200, 0);
    HueBar = AddTrackBar(ImageEffectsLayout, "TrackBar15", QStringLiteral("Hue"), -100, 100, 0);
    v->addWidget(new QLabel(QStringLiteral("Rotate")));
    auto *turnRow = new QHBoxLayout;
    TurnLeftButton = Make<QToolButton>("SpeedButton2");
    TurnLeftButton->setText(QStringLiteral("\u21BA"));
    TurnLeftButton->setToolTip(QStringLiteral("Turn a quarter counter-clockwise"));
    TurnRightButton = Make<QToolButton>("SpeedButton3");
    TurnRightButton->setText(QStringLiteral("\u21BB"));
    TurnRightButton->setToolTip(QStringLiteral("Turn a quarter clockwise"));
    connect(TurnLeftButton, &QToolButton::clicked, this, [this] { TurnLeftButtonClick(); });
    connect(TurnRightButton, &QToolButton::clicked, this, [this] { TurnRightButtonClick(); });
    // Rotation is built by hand, not with AddTrackBar, because it sits in a row between the two
    // quarter-turn buttons. It still gets the same reset property.
    RotationBar = Make<QSlider>("TrackBar16", Qt::Horizontal);
    RotationBar->setRange(-180, 180);
    RotationBar->setProperty("ResetValue", 0);
    turnRow->addWidget(TurnLeftButton);
    turnRow->addWidget(RotationBar, 1);
    turnRow->addWidget(TurnRightButton);
    v->addLayout(turnRow);
    VerticalPerspectiveBar = AddTrackBar(ImageEffectsLayout, "TrackBar17", QStringLiteral("Vertical perspective"), -40, 40, 0);
    VerticalCompressionBar = AddTrackBar(ImageEffectsLayout, "TrackBar20", QStringLiteral("Vertical compression"), 0, 35, 0);
    VerticalSkewBar = AddTrackBar(ImageEffectsLayout, "TrackBar21", QStringLiteral("Vertical skew"), -20, 20, 0);
    HorizontalPerspectiveBar = AddTrackBar(ImageEffectsLayout, "TrackBar18", QStringLiteral("Horizontal perspective"), -40, 40, 0);
    HorizontalCompressionBar = AddTrackBar(ImageEffectsLayout, "TrackBar19", QStringLiteral("Horizontal compression"), 0, 35, 0);
    HorizontalSkewBar = AddTrackBar(ImageEffectsLayout, "TrackBar22", QStringLiteral("Horizontal skew"), -20, 20, 0);
    // The twelve sliders that ResetControls resets. Any change to one of them recomputes the shown
    // picture from OrgImage.
    effectBars_ = {ContrastBar, BrightnessBar, SaturationBar, SharpenBar, HueBar, RotationBar,
                   VerticalPerspectiveBar, HorizontalPerspectiveBar, HorizontalCompressionBar, VerticalCompressionBar, VerticalSkewBar, HorizontalSkewBar};
    for (QSlider *bar : effectBars_)
        connect(bar, &QSlider::valueChanged, this, [this] { Guarded([this] { ApplyImageAdjustments(); }); });
    return ImageEffectsLayout;
}

bool TCoinImagesPage::eventFilter(QObject *watched, QEvent *event)
{
    // The event is still passed on afterwards, so the path label keeps its own double-click text
    // selection.
    if ((watched == ScanLabelLayout || watched == ScanLabelBlack) && event->type() == QEvent::MouseButtonDblClick)
        ScanLabelLayoutDblClick();
    return QWidget::eventFilter(watched, event);
}

// ---- The picture choice ----------------------------------------------------

tPictureSlot TCoinImagesPage::CheckedSlot() const
{
    // The three fixed radios map to their kinds. Any other checked radio is a further picture,
    // identified by its tag. When nothing at all is checked, the result is Obverse.
    QAbstractButton *checked = ImageGroup->checkedButton();
    if (checked == ImageRadioRev)
        return {tPictureKind::Reverse, 0};
    if (checked == ImageRadioReceipt)
        return {tPictureKind::Receipt, 0};
    if (checked == ImageRadioAdd)
        return {tPictureKind::Add, 0};
    if (checked && checked != ImageRadioObv)
        return {tPictureKind::Further, checked->property("Tag").toInt()};
    return {tPictureKind::Obverse, 0};
}

// A further slot matches only a radio carrying the same tag, and only when that tag is above 0.
// When nothing matches, for example a tag whose picture is gone, Obverse is checked.
void TCoinImagesPage::CheckSlot(tPictureSlot slot)
{
    // Quietly: the caller shows the picture once the choice is made.
    auto check = [](QRadioButton *r) {
        const QSignalBlocker quiet(r);
        r->setChecked(true);
    };
    for (QRadioButton *r : radios_) {
        const bool match = (slot.Kind == tPictureKind::Obverse && r == ImageRadioObv) ||
                           (slot.Kind == tPictureKind::Reverse && r == ImageRadioRev) ||
                           (slot.Kind == tPictureKind::Receipt && r == ImageRadioReceipt) ||
                           (slot.Kind == tPictureKind::Add && r == ImageRadioAdd) ||
                           (slot.Kind == tPictureKind::Further && r->property("Tag").toInt() == slot.Tag &&
                            slot.Tag > 0);
        if (match) {
            check(r);
            return;
        }
    }
    check(ImageRadioObv);
}

// Rebuilds the further-picture radios from PictureRadios of the selected coin and checks the radio
// at the same position as before. Say the list was Obverse, Reverse, Receipt, F1, F2, Add with F2
// (index 4) checked, and now only one further picture is left. The new list is Obverse, Reverse,
// Receipt, F1, Add, so index 4 checks Add. With no coin selected, nothing changes.
void TCoinImagesPage::BuildImageRadios()
{
    tCoinInfo *coin = SelectedCoin();
    if (!coin)
        return;
    // Hiding the editor can fire editingFinished. The flag makes ImageNameEditExit ignore that
    // signal.
    naming_ = true;  // hiding the editor ends its editing without a rename
    ImageNameEdit->hide();
    naming_ = false;
    // Repainting of the panel is paused while radios are added, relabelled and removed. It resumes
    // at the end.
    SidePanelScrollBox->setUpdatesEnabled(false);
    const auto remembered = std::find(radios_.begin(), radios_.end(), ImageGroup->checkedButton()) - radios_.begin();
    // The radios are rebuilt without their change handlers: the caller shows
    // the picture once the choice is settled.
    const QSignalBlocker block(ImageGroup);
    // The radios of further pictures are kept and relabelled, and only the
    // ones no longer needed go, later: the name editor's exit runs this
    // while Qt is moving the focus to one of these radios, and deleting the
    // radio it is focusing there brings the program down.
    std::vector<QRadioButton *> further;
    for (QRadioButton *r : radios_)
        if (r->property("Tag").toInt() > 0)
            further.push_back(r);
    // The list starts again with the three fixed radios. Further radios are appended in order, and
    // Add goes last.
    radios_ = {ImageRadioObv, ImageRadioRev, ImageRadioReceipt};
    auto *layout = static_cast<QVBoxLayout *>(ImageRadioPanel->layout());
    size_t used = 0;
    for (const tPictureRadio &pr : PictureRadios(*coin)) {
        if (pr.Slot.Kind != tPictureKind::Further)
            continue;
        QRadioButton *r = nullptr;
        // Existing further radios are reused in their old order and relabelled. Only when they run
        // out is a new one made, placed just above Add and connected for both choosing and
        // renaming.
        if (used < further.size()) {
            r = further[used];
            r->setText(pr.Caption);
        } else {
            r = new QRadioButton(pr.Caption, ImageRadioPanel);
            ImageGroup->addButton(r);
            layout->insertWidget(layout->indexOf(ImageRadioAdd), r);
            connect(r, &QRadioButton::toggled, this, [this](bool on) {
                if (on)
                    ImageRadioObvChange();
            });
            connect(r, &QRadioButton::clicked, this, [this, r] { ImageRadioObvClick(r); });
        }
        ++used;
        // The object name and tag follow the slot, so a reused radio can stand for a different tag
        // than before.
        r->setObjectName(QStringLiteral("ImageRadioFurther%1").arg(pr.Slot.Tag));
        r->setProperty("Tag", pr.Slot.Tag);
        QFont f = ImageRadioObv->font();
        f.setItalic(pr.Italic);
        r->setFont(f);
        radios_.push_back(r);
    }
    // Leftover radios are first taken out of the group and their tag is cleared, so nothing counts
    // them as further pictures any more. They are then hidden and deleted once control returns to
    // the event loop.
    for (size_t i = used; i < further.size(); ++i) {
        QRadioButton *gone = further[i];
        ImageGroup->removeButton(gone);
        gone->setProperty("Tag", 0);
        gone->setAutoExclusive(false);
        gone->hide();
        gone->deleteLater();
    }
    radios_.push_back(ImageRadioAdd);
    for (QRadioButton *r : radios_)
        r->setAutoExclusive(true);
    QRadioButton *target = remembered < qsizetype(radios_.size()) ? radios_[size_t(remembered)] : ImageRadioObv;
    {
        const QSignalBlocker quiet(target);
        target->setChecked(true);
    }
    SidePanelScrollBox->setUpdatesEnabled(true);
}

// ResetImageEffects runs after the load, so the zoom is fitted to the new picture. The reset
// inside LoadCoinImage ran while the previous picture was still shown.
void TCoinImagesPage::ImageRadioObvChange()
{
    Guarded([this] {
        LoadCoinImage();
        UpdateImageButtons();
        ResetImageEffects();
    });
}

// Opens the name editor over a checked further radio, starting 19 pixels in from the radio's left
// edge and at least 40 pixels wide. Tags count from 1, so tag 2 with names ["a", "b"] shows "b",
// and tag 3 shows an empty text.
void TCoinImagesPage::ImageRadioObvClick(QRadioButton *radio)
{
    if (!radio->isChecked())
        return;
    tCoinInfo *coin = SelectedCoin();
    if (!coin)
        return;
    const int tag = radio->property("Tag").toInt();
    const QStringList names = FurtherNames(*coin);
    ImageNameEdit->setProperty("Tag", tag);
    ImageNameEdit->setGeometry(radio->x() + 19, radio->y(), std::max(40, radio->width() - 19), radio->height());
    ImageNameEdit->setText(tag <= names.size() ? names[tag - 1] : QString());
    ImageNameEdit->show();
    ImageNameEdit->raise();
    ImageNameEdit->setFocus();
}

// Runs when editing ends. It hides the editor under the flag so the hide cannot re-enter this
// method. It then renames the checked further slot, marks the collection changed only when
// NamePicture reports a change, and rebuilds the radios so the new name appears.
void TCoinImagesPage::ImageNameEditExit()
{
    if (naming_ || ImageNameEdit->isHidden())
        return;
    naming_ = true;
    ImageNameEdit->hide();
    naming_ = false;
    tCoinInfo *coin = SelectedCoin();
    const tPictureSlot slot = CheckedSlot();
    if (!coin || slot.Kind != tPictureKind::Further)
        return;
    if (NamePicture(*coin, slot.Tag, ImageNameEdit->text()))
        Changed();
    BuildImageRadios();
}

// Turns the slot's stored entry into a file path: unpacked from repository form, trimmed, then
// resolved. A missing coin or a blank entry gives an empty path, which LoadCoinImage treats as
// nothing to show.
QString TCoinImagesPage::SelectedFile() const
{
    tCoinInfo *coin = SelectedCoin();
    if (!coin)
        return {};
    const QString stored = StoredPicture(*coin, CheckedSlot());
    if (stored.trimmed().isEmpty())
        return {};
    return platform::resolvePath(TrimFileName(UnpackRepositoryPath(state_, stored)));
}

// ---- Showing the chosen picture --------------------------------------------

void TCoinImagesPage::ShowNothing()
{
    PictureView->SetImage(QImage());
    OrgImage = QImage();
    iView->hide();
    ImageEffectsLayout->hide();
    ImagesPDFLayout->hide();
    CoinPDFLayout->hide();
}

// Switches the layout only; the caller supplies OrgImage and computes the shown picture.
void TCoinImagesPage::ShowBitmap()
{
    CoinPdfDocument->close();
    ImagesPDFLayout->hide();
    CoinPDFLayout->hide();
    ImageEffectsLayout->show();
    iView->show();
}

void TCoinImagesPage::ShowPdf(const QString &file)
{
    CoinPdfDocument->close();
    // The document was already closed above, so a failed load leaves no PDF. The thrown error
    // reaches LoadCoinImage, which then shows nothing.
    const QPdfDocument::Error error = CoinPdfDocument->load(file);
    if (error != QPdfDocument::Error::None)
        throw std::runtime_error(ReadError(file, QStringLiteral("it is not a PDF document that can be opened."))
                                     .toStdString());
    PictureView->SetImage(QImage());
    OrgImage = QImage();
    ImageEffectsLayout->hide();
    iView->hide();
    ImagesPDFLayout->show();
    CoinPDFLayout->show();
    // A new document opens at its first page, fitted to width, scrolled to the top-left corner.
    CoinPdfView->pageNavigator()->jump(0, {}, 0);
    CoinZoomPFDFhClick(CoinZoomPFDFw);
    CoinPdfView->horizontalScrollBar()->setValue(0);
    CoinPdfView->verticalScrollBar()->setValue(0);
}

bool TCoinImagesPage::PdfShown() const
{
    // isHidden reflects only an explicit hide, so the answer holds while the page itself is on a
    // hidden tab.
    return !ImagesPDFLayout->isHidden();
}

// Shows the picture of the checked slot. A missing or non-file path shows nothing. On any error it
// shows nothing, updates the caption, and rethrows so the caller reports the error.
void TCoinImagesPage::LoadCoinImage()
{
    CurrProcGuard guard(Blocks::LoadCoinImage);
    ResetImageEffects();
    const QString file = SelectedFile();
    try {
        if (!file.isEmpty() && QFileInfo(file).isFile()) {
            if (IsPdf(file)) {
                ShowPdf(file);
            } else {
                QImageReader reader(file);
                // Auto-transform applies orientation stored in the file, such as EXIF rotation,
                // while reading.
                reader.setAutoTransform(true);
                QImage img = reader.read();
                if (img.isNull())
                    throw std::runtime_error(ReadError(file, reader.errorString()).toStdString());
                OrgImage = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                // The sliders are reset quietly, the bitmap area is shown, and the adjusted
                // picture is then computed once. Coming from a PDF, the adjustment area was
                // hidden, so the ResetImageEffects call above did nothing.
                ResetControls();  // a picture is first shown as it is
                ShowBitmap();
                ApplyImageAdjustments();
            }
        } else {
            ShowNothing();
        }
    } catch (...) {
        ShowNothing();
        UpdateImageCaption(false);
        throw;
    }
    UpdateImageCaption(false);
}

// Save needs a shown bitmap and a slot other than Add. Print also accepts a shown PDF. Remove is
// decided by CanRemovePicture for the coin and slot.
void TCoinImagesPage::UpdateImageButtons()
{
    const bool add = CheckedSlot().Kind == tPictureKind::Add;
    const bool bitmap = !iView->isHidden() && !PictureView->Image().isNull();
    SaveImageButton->setEnabled(bitmap && !add);
    PrintImageButton->setEnabled(!add && (bitmap || PdfShown()));
    EraseImageButton->setEnabled(CanRemovePicture(SelectedCoin(), CheckedSlot()));
}

// A pasted picture is captioned as unsaved. Otherwise the stored entry is shown, and a leading
// "R~" in any case is stripped and marked with the red "Repository" label; "R~coins/a.jpg" shows
// "Repository" and "coins/a.jpg".
void TCoinImagesPage::UpdateImageCaption(bool pasted)
{
    if (pasted) {
        ScanLabelRepository->setText(QStringLiteral("(Not yet saved)  "));
        ScanLabelRepository->show();
        ScanLabelBlack->setText(QStringLiteral("This image was pasted from the clipboard"));
    } else {
        tCoinInfo *coin = SelectedCoin();
        QString stored = coin ? StoredPicture(*coin, CheckedSlot()) : QString();
        if (stored.startsWith(QLatin1String("R~"), Qt::CaseInsensitive)) {
            stored = stored.mid(2);
            ScanLabelRepository->setText(QStringLiteral("Repository"));
            ScanLabelRepository->show();
        } else {
            ScanLabelRepository->hide();
        }
        ScanLabelBlack->setText(QDir::toNativeSeparators(stored));
    }
    ShowImageSize();
}

// ---- The adjustments --------------------------------------------------------

tImageAdjustments TCoinImagesPage::Adjustments() const
{
    // Takes a snapshot of every slider, the crop flag and the crop rectangle, which are all the
    // inputs to the recomputation.
    tImageAdjustments a;
    a.Contrast = ContrastBar->value();
    a.Brightness = BrightnessBar->value();
    a.Saturation = SaturationBar->value();
    a.Sharpen = SharpenBar->value();
    a.Hue = HueBar->value();
    a.Rotate = RotationBar->value();
    a.Crop = CropCheckBox->isChecked();
    a.CropRect = iCropRect;
    a.VerticalPerspective = VerticalPerspectiveBar->value();
    a.HorizontalPerspective = HorizontalPerspectiveBar->value();
    a.HorizontalCompression = HorizontalCompressionBar->value();
    a.VerticalCompression = VerticalCompressionBar->value();
    a.VerticalSkew = VerticalSkewBar->value();
    a.HorizontalSkew = HorizontalSkewBar->value();
    return a;
}

// The shown picture is always recomputed from OrgImage, never from the previous result, so moving
// a slider back restores the earlier look. Nothing happens without an original, for example while
// a PDF is shown.
void TCoinImagesPage::ApplyImageAdjustments()
{
    CurrProcGuard guard(Blocks::ApplyImageAdjustments);
    if (OrgImage.isNull())
        return;
    ++Recomputations;
    PictureView->SetImage(::ApplyImageAdjustments(OrgImage, Adjustments()));
    ShowImageSize();
}

// Reports the size of the picture as adjusted, not of the original. The label is hidden when
// nothing is shown.
void TCoinImagesPage::ShowImageSize()
{
    const QImage &shown = PictureView->Image();
    ScanLabelBlue->setText(QStringLiteral("(Image size: %1 by %2)").arg(shown.width()).arg(shown.height()));
    ScanLabelBlue->setVisible(!shown.isNull());
}

// Applies only while the bitmap adjustment area is visible. It fits the zoom and recomputes only
// when some control actually moved back.
void TCoinImagesPage::ResetImageEffects()
{
    if (ImageEffectsLayout->isHidden())
        return;
    FitImageZoom();
    if (ResetControls())
        ApplyImageAdjustments();
}

// With contrast at 150 and crop on, both are reset quietly and true is returned, so the caller
// recomputes once instead of twice.
bool TCoinImagesPage::ResetControls()
{
    // Every control goes back at once, so the picture is recomputed once.
    bool changed = false;
    for (QSlider *bar : effectBars_) {
        const int reset = bar->property("ResetValue").toInt();
        if (bar->value() != reset) {
            const QSignalBlocker block(bar);
            bar->setValue(reset);
            changed = true;
        }
    }
    if (CropCheckBox->isChecked()) {
        const QSignalBlocker block(CropCheckBox);
        CropCheckBox->setChecked(false);
        changed = true;
    }
    return changed;
}

void TCoinImagesPage::FitImageZoom()
{
    if (OrgImage.width() <= 0 || OrgImage.height() <= 0)
        return;
    // Setting the bar rescales the viewer through the bar's handler. An original without size
    // leaves the zoom as it is.
    ZoomBar->setValue(FitZoomPercent(OrgImage.size(), iView->viewport()->size()));
}

void TCoinImagesPage::CropCheckBoxChange()
{
    // Checking takes the crop rectangle from what is visible now: the scroll offsets, the viewport
    // size, the viewer's scale and the shown size. Unchecking keeps the rectangle, and the crop
    // flag turns it off.
    if (CropCheckBox->isChecked())
        iCropRect = ViewportCropRect(QPoint(iView->horizontalScrollBar()->value(), iView->verticalScrollBar()->value()),
                                     iView->viewport()->size(), PictureView->BitmapScale(),
                                     PictureView->Image().size());
    ApplyImageAdjustments();
}

void TCoinImagesPage::TurnLeftButtonClick()
{
    // A change of the bar's value recomputes the picture through its own handler.
    RotationBar->setValue(QuarterTurnLeft(RotationBar->value()));
}

void TCoinImagesPage::TurnRightButtonClick()
{
    RotationBar->setValue(QuarterTurnRight(RotationBar->value()));
}

// ---- PDF zoom ---------------------------------------------------------------

void TCoinImagesPage::CoinZoomPFDFhClick(QObject *sender)
{
    if (CoinPdfDocument->pageCount() < 1)
        return;
    const QSizeF page = CoinPdfDocument->pagePointSize(CoinPdfView->pageNavigator()->currentPage());
    const double ppi = CoinPdfView->logicalDpiX();
    if (page.width() <= 0 || page.height() <= 0)
        return;
    const QSize box = CoinPdfView->viewport()->size();
    const double zoom = sender == CoinZoomPFDFw ? (box.width() - 32) / (page.width() * ppi / 72)
                                                : box.height() / (page.height() * ppi / 72);
    CoinPDFZoomTrackBar->setValue(std::clamp(int(std::lround(zoom * 100)), PdfZoomMin, PdfZoomMax));
    // Called directly because setting the slider to its current value emits no change.
    SetPdfViewZoom();
}

void TCoinImagesPage::SetPdfViewZoom()
{
    CoinPdfView->setZoomMode(QPdfView::ZoomMode::Custom);
    CoinPdfView->setZoomFactor(CoinPDFZoomTrackBar->value() / 100.0);
}

// ---- Commands ---------------------------------------------------------------

QString TCoinImagesPage::PictureFolder() const
{
    // The folder of the last picture loaded or saved. Before any such picture, the repository path
    // with forward slashes is used.
    return OpenPicturePath.isEmpty() ? platform::toSlashes(state_.RepositoryPath) : OpenPicturePath;
}

void TCoinImagesPage::Changed()
{
    // The collection changed: its caption and Save command follow, and the
    // grid's picture mark follows the entry.
    state_.DataModified = true;
    Q_EMIT state_.Events->RefreshCoinGrid();
    Q_EMIT state_.Events->SetMainCaption();
    Q_EMIT state_.Events->SetSaveMenuVisibility();
}

// Attaches a picture file to the checked slot. The file must load as a PDF or fully decode as a
// picture within the pixel limit; otherwise an error is thrown and nothing is changed. An empty
// choice means the dialog was cancelled.
void TCoinImagesPage::LoadImageButtonClick()
{
    CurrProcGuard guard(Blocks::LoadImageButtonClick);
    tCoinInfo *coin = SelectedCoin();
    if (!coin)
        return;
    platform::FileRequest request;
    request.Title = QStringLiteral("Load a coin picture");
    request.Folder = PictureFolder();
    request.Filter = LoadFilter();
    request.DefaultSuffix = QStringLiteral("bmp");
    const QString chosen = platform::ui().openFileName(request);
    if (chosen.isEmpty())
        return;
    // The file is read before the entry points to it: a picture that cannot
    // be read leaves the entry and the collection as they were.
    if (IsPdf(chosen)) {
        QPdfDocument probe;
        if (probe.load(chosen) != QPdfDocument::Error::None)
            throw std::runtime_error(
                ReadError(chosen, QStringLiteral("it is not a PDF document that can be opened.")).toStdString());
    } else {
        // A header that declares more pixels than a picture may have is
        // refused before anything is decoded. Then the whole picture is
        // decoded, not just its header: a truncated file reads a header and
        // then fails.
        QImageReader reader(chosen);
        reader.setAutoTransform(true);
        if (const QSize size = reader.size(); !PictureFitsLimit(size))
            throw std::runtime_error(ReadError(chosen, QStringLiteral("at %1 by %2 pixels it is too large to be shown.")
                                                           .arg(size.width())
                                                           .arg(size.height()))
                                         .toStdString());
        if (reader.read().isNull())
            throw std::runtime_error(ReadError(chosen, reader.errorString()).toStdString());
    }
    // AttachPicture returns the slot that now holds the picture. The radios are rebuilt before
    // that slot is checked, so its radio exists.
    const tPictureSlot slot = AttachPicture(*coin, CheckedSlot(), PackRepositoryPath(state_, chosen));
    OpenPicturePath = QFileInfo(chosen).absolutePath();
    // A picture added through "Add another image" takes that radio's place.
    BuildImageRadios();
    CheckSlot(slot);
    Changed();
    LoadCoinImage();
    UpdateImageButtons();
    // The zoom is fitted only for bitmaps, because a PDF gets its fitted zoom inside ShowPdf.
    if (!IsPdf(chosen))
        FitImageZoom();
    UpdateImageCaption(false);
}

// Detaches the checked slot's picture from the coin. Confirmation is asked only when the file
// exists; a missing file is detached without asking. A blank entry detaches nothing and only
// refreshes the radios and buttons.
void TCoinImagesPage::EraseImageButtonClick()
{
    CurrProcGuard guard(Blocks::EraseImageButtonClick);
    tCoinInfo *coin = SelectedCoin();
    if (!coin)
        return;
    const tPictureSlot slot = CheckedSlot();
    const QString stored = StoredPicture(*coin, slot);
    if (!stored.trimmed().isEmpty()) {
        const QString file = platform::resolvePath(UnpackRepositoryPath(state_, stored));
        // The question shows the picture itself, so the file is named as found.
        if (QFileInfo(file).isFile()) {
            const QString text = QStringLiteral(
                "You've selected to remove this image.\rThis will detach the image from this coin entry.\r"
                "The image file will not be deleted, but it will no longer be tied to this coin entry.\r"
                "Do you wish to continue?");
            // Any answer other than 1 keeps the picture attached.
            if (ShowEpicMessage(text, QStringLiteral("Yes"), QStringLiteral("No"), {}, {}, {}, {}, -1, -1, -1, -1,
                                -1, -1, 0, {}, false, file) != 1) {
                BuildImageRadios();
                UpdateImageButtons();
                return;
            }
        }
        // The file itself stays on disk. After a further picture the one
        // before it is chosen and shown.
        const tPictureSlot next = DetachPicture(*coin, slot);
        Changed();
        BuildImageRadios();
        CheckSlot(next);
        LoadCoinImage();
    }
    // These run again after a detach as well, so the radios and buttons match the coin's pictures
    // afterwards.
    BuildImageRadios();
    UpdateImageButtons();
}

// Only shows the clipboard picture; the coin entry and the collection are left unchanged. The
// caption marks it unsaved, and Save writes it and attaches it. An unavailable clipboard, or one
// that holds no picture, does nothing.
void TCoinImagesPage::PasteImageButtonClick()
{
    CurrProcGuard guard(Blocks::PasteImageButtonClick);
    platform::Clipboard &board = platform::clipboard();
    if (!board.available())
        return;
    const QImage pasted = board.image();
    if (pasted.isNull())
        return;  // text or nothing: only pictures are pasted
    // ShowBitmap also closes any open PDF. The original is set after the layout switch, and the
    // controls are reset quietly so the picture is computed once.
    ShowBitmap();
    OrgImage = pasted.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ResetControls();
    ApplyImageAdjustments();
    UpdateImageCaption(true);
    FitImageZoom();
    UpdateImageButtons();
}

// Writes the picture as currently adjusted, not the original, and then attaches the written file
// to the checked slot. The Add slot and an empty view do nothing.
void TCoinImagesPage::SaveImageButtonClick()
{
    CurrProcGuard guard(Blocks::SaveImageButtonClick);
    tCoinInfo *coin = SelectedCoin();
    const tPictureSlot slot = CheckedSlot();
    if (!coin || slot.Kind == tPictureKind::Add || PictureView->Image().isNull())
        return;
    const QStringList filters = WritablePictureFilters();
    if (filters.isEmpty())
        throw std::runtime_error("No picture format can be written on this system.");
    platform::FileRequest request;
    request.Title = QStringLiteral("Save this coin picture");
    request.Folder = PictureFolder();
    request.Filter = filters.join(QStringLiteral(";;"));
    request.DefaultSuffix = QStringLiteral("BMP");
    request.ConfirmOverwrite = false;  // asked below, about the trimmed name
    const QString chosen = platform::ui().saveFileName(request);
    if (chosen.isEmpty())
        return;
    // The name is trimmed before anything is checked, so the question about
    // an existing file is asked about the file actually written.
    const QString name = TrimFileName(chosen);
    const QByteArray format = PictureWriteFormat(name);
    if (format.isEmpty())
        throw std::runtime_error(QStringLiteral("\"%1\" does not name a picture format that can be written.")
                                     .arg(QDir::toNativeSeparators(name))
                                     .toStdString());
    if (QFileInfo::exists(name) &&
        ShowEpicMessage(QStringLiteral("The file \"%1\" already exists.\rDo you want to replace it?")
                            .arg(QDir::toNativeSeparators(name)),
                        QStringLiteral("Yes"), QStringLiteral("No")) != 1)
        return;
    // For jpeg and bmp the picture first goes through FlattenOnWhite; other formats take it as
    // shown.
    const QImage shown = format == "jpeg" || format == "bmp" ? FlattenOnWhite(PictureView->Image())
                                                              : PictureView->Image();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || !shown.save(&file, format.constData()) || !file.commit())
        throw std::runtime_error(QStringLiteral("The picture could not be written to \"%1\".")
                                     .arg(QDir::toNativeSeparators(name))
                                     .toStdString());
    AttachPicture(*coin, slot, PackRepositoryPath(state_, name));
    // A further slot's radio caption comes from the stored entry, so the radios are rebuilt to
    // show the new name.
    if (slot.Kind == tPictureKind::Further)
        BuildImageRadios();
    OpenPicturePath = QFileInfo(name).absolutePath();
    UpdateImageCaption(false);
    Changed();
}

void TCoinImagesPage::PrintImageButtonClick()
{
    CurrProcGuard guard(Blocks::PrintImageButtonClick);
    // A shown bitmap is printed first. Failing that, a shown PDF is printed; with neither, nothing
    // is printed.
    if (!iView->isHidden() && !PictureView->Image().isNull())
        PrintBitmap();
    else if (PdfShown())
        PrintPdf();
}

namespace {

// When the page count is known, the dialog's page range is limited to 1 through that count. The
// bitmap passes 0, which leaves the range unset.
bool DefaultPrintDialog(QPrinter &printer, int pageCount, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    if (pageCount > 0)
        dialog.setMinMax(1, pageCount);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void TCoinImagesPage::PrintBitmap()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrintRange(QPrinter::AllPages);
    // When set, the ChoosePrinter hook replaces the print dialog.
    const bool ok = Hooks.ChoosePrinter ? Hooks.ChoosePrinter(printer, 0) : DefaultPrintDialog(printer, 0, this);
    if (!ok)
        return;
    printer.setResolution(PrintDpi);
    printer.setDocName(ScanLabelBlack->text());
    const QImage &shown = PictureView->Image();
    QPainter p;
    if (!p.begin(&printer))
        throw std::runtime_error("The printer could not be started.");
    const QRectF page(0, 0, p.device()->width(), p.device()->height());
    // The page shrunk to the picture's proportions, from its top-left corner.
    QRectF target = page;
    // The picture keeps its proportions and is drawn from the top-left corner. On a 9600 by 13200
    // page, an 800 by 600 picture gets a target of 9600 by 7200, since 1.375 is greater than 0.75.
    // A 600 by 1000 picture gets 7920 by 13200.
    if (page.height() / page.width() > double(shown.height()) / shown.width())
        target.setHeight(page.width() * shown.height() / shown.width());
    else
        target.setWidth(page.height() * shown.width() / shown.height());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(1);
    p.drawImage(target, shown, shown.rect());
    p.end();
}

void TCoinImagesPage::PrintPdf()
{
    const int pages = CoinPdfDocument->pageCount();
    if (pages < 1)
        return;
    QPrinter printer(QPrinter::HighResolution);
    const QSizeF first = CoinPdfDocument->pagePointSize(0);
    // The orientation follows the first page: wider than tall prints landscape.
    printer.setPageOrientation(first.width() > first.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QString title = CoinPdfDocument->metaData(QPdfDocument::MetaDataField::Title).toString();
    printer.setDocName(title.isEmpty() ? ScanLabelBlack->text() : title);
    const bool ok = Hooks.ChoosePrinter ? Hooks.ChoosePrinter(printer, pages) : DefaultPrintDialog(printer, pages, this);
    if (!ok)
        return;
    // All pages are printed unless a page range was chosen. The range is clamped to the document,
    // so 2 to 9 of a 5-page document prints pages 2 to 5.
    int from = 1, to = pages;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(pages, printer.toPage() > 0 ? printer.toPage() : pages);
    }
    QPainter p;
    if (!p.begin(&printer))
        throw std::runtime_error("The printer could not be started.");
    const int dpi = printer.resolution();
    for (int i = from; i <= to; ++i) {
        if (i > from)
            printer.newPage();
        // Each rendered page is stretched over the whole printable area of the sheet.
        const QRectF target(0, 0, p.device()->width(), p.device()->height());
        // The page is rendered at the printer's resolution, but never larger
        // than a renderer can hold.
        QSizeF px = CoinPdfDocument->pagePointSize(i - 1) * dpi / 72.0;
        // At 1200 dpi an A4 page of 595 by 842 points would be 9917 by 14033 pixels. It is scaled
        // down to fit 8192, giving about 5789 by 8192.
        if (std::max(px.width(), px.height()) > PdfRenderCap)
            px.scale(PdfRenderCap, PdfRenderCap, Qt::KeepAspectRatio);
        const QImage rendered = CoinPdfDocument->render(i - 1, px.toSize());
        p.drawImage(target, rendered, rendered.rect());
        // Events other than user input are handled between pages, so the window keeps repainting
        // through a long print.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    p.end();
}

// Opens the slot's stored file through the OpenFile hook, or with MultiPlatformOpen when no hook
// is set. While a pasted picture is shown, it opens the file stored before, if there is one.
void TCoinImagesPage::ScanLabelLayoutDblClick()
{
    tCoinInfo *coin = SelectedCoin();
    if (!coin)
        return;
    const QString stored = StoredPicture(*coin, CheckedSlot());
    if (stored.isEmpty())
        return;
    const QString file = platform::resolvePath(UnpackRepositoryPath(state_, stored));
    if (Hooks.OpenFile)
        Hooks.OpenFile(file);
    else
        MultiPlatformOpen(file);
}
