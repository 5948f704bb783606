#pragma once
// The Images page: the pictures of the coin selected in the coin grid. The
// collector chooses a picture (obverse, reverse, receipt, a further named
// picture, or "Add another image"), loads, pastes, saves, removes, names,
// prints and opens it. A bitmap is shown through the adjustment pipeline
// (browse/images/imageadjust.h), a PDF in a PDF view with its zoom. What a
// picture choice means for the entry is plain code in
// browse/images/coinpictures.h; this page only reads its controls and shows.
#include <functional>
#include <vector>

#include <QImage>
#include <QRect>
#include <QWidget>

#include "browse/images/coinpictures.h"
#include "browse/images/imageadjust.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPdfDocument;
class QPdfView;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QToolButton;
struct tCoinInfo;
struct tMainState;

// The bitmap viewer inside iView: the shown picture at a scale. Ctrl with
// the wheel zooms.
class TPictureView : public QWidget {
    Q_OBJECT
public:
    explicit TPictureView(QWidget *parent = nullptr);
    void SetImage(const QImage &image);
    const QImage &Image() const { return image_; }
    void SetScale(double scale);
    double BitmapScale() const { return scale_; }
Q_SIGNALS:
    void ScaleChanged(double scale);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void Resize();
    QImage image_;
    double scale_ = 1;
};

class TCoinImagesPage : public QWidget {
    Q_OBJECT
public:
    struct tHooks {
        // The print dialog: true when the collector confirmed it (unset:
        // the system's print dialog). pageCount is 0 for a bitmap.
        std::function<bool(QPrinter &printer, int pageCount)> ChoosePrinter;
        // Hands a file to the desktop (unset: MultiPlatformOpen).
        std::function<void(const QString &file)> OpenFile;
    };

    // radios is the window's list of picture radios, kept in display order.
    TCoinImagesPage(tMainState &state, std::vector<QRadioButton *> &radios, QWidget *parent = nullptr);
    ~TCoinImagesPage() override;

    tHooks Hooks;

    // The coin of the coin grid's current row; null when there is none.
    tCoinInfo *SelectedCoin() const;

    // ---- Operations ----
    void BuildImageRadios();
    void LoadCoinImage();
    void UpdateImageButtons();
    void UpdateImageCaption(bool pasted);
    void ResetImageEffects();
    void FitImageZoom();
    void ApplyImageAdjustments();
    // The chosen picture.
    tPictureSlot CheckedSlot() const;
    // The adjustments as the controls show them.
    tImageAdjustments Adjustments() const;

    // ---- Handlers ----
    void LoadImageButtonClick();
    void PasteImageButtonClick();
    void SaveImageButtonClick();
    void EraseImageButtonClick();
    void PrintImageButtonClick();
    void ScanLabelLayoutDblClick();
    void CropCheckBoxChange();
    void TurnLeftButtonClick();
    void TurnRightButtonClick();
    void CoinZoomPFDFhClick(QObject *sender);

    // ---- State ----
    QImage OrgImage;              // the unedited picture, in the pipeline's format
    QRect iCropRect;
    QString OpenPicturePath;      // folder of the last picture loaded or saved
    int Recomputations = 0;       // pipeline runs, so a reset can be seen to run it once

    // ---- Controls ----
    QScrollArea *SidePanelScrollBox = nullptr;
    QWidget *ImageRadioPanel = nullptr;
    QButtonGroup *ImageGroup = nullptr;
    QRadioButton *ImageRadioObv = nullptr;
    QRadioButton *ImageRadioRev = nullptr;
    QRadioButton *ImageRadioReceipt = nullptr;
    QRadioButton *ImageRadioAdd = nullptr;
    QLineEdit *ImageNameEdit = nullptr;
    QPushButton *LoadImageButton = nullptr;
    QPushButton *PasteImageButton = nullptr;
    QPushButton *SaveImageButton = nullptr;
    QPushButton *EraseImageButton = nullptr;
    QPushButton *PrintImageButton = nullptr;
    QWidget *ScanLabelLayout = nullptr;
    QLabel *ScanLabelRepository = nullptr;
    QLabel *ScanLabelBlack = nullptr;
    QLabel *ScanLabelBlue = nullptr;
    QScrollArea *iView = nullptr;
    TPictureView *PictureView = nullptr;
    QWidget *ImageEffectsLayout = nullptr;
    QPushButton *ResetEffectsButton = nullptr;  // "Reset image adjustments"
    QLabel *ZoomLabel = nullptr;
    QSlider *ZoomBar = nullptr;
    QCheckBox *CropCheckBox = nullptr;
    QToolButton *TurnLeftButton = nullptr;   // a quarter turn counter-clockwise
    QToolButton *TurnRightButton = nullptr;  // a quarter turn clockwise
    QSlider *ContrastBar = nullptr, *BrightnessBar = nullptr, *SaturationBar = nullptr, *SharpenBar = nullptr,
            *HueBar = nullptr, *RotationBar = nullptr, *VerticalPerspectiveBar = nullptr, *HorizontalPerspectiveBar = nullptr,
            *HorizontalCompressionBar = nullptr, *VerticalCompressionBar = nullptr, *VerticalSkewBar = nullptr, *HorizontalSkewBar = nullptr;
    QWidget *ImagesPDFLayout = nullptr;
    QPdfView *CoinPdfView = nullptr;
    QPdfDocument *CoinPdfDocument = nullptr;
    QWidget *CoinPDFLayout = nullptr;
    QPushButton *CoinZoomPFDFh = nullptr;  // "Fit height"
    QPushButton *CoinZoomPFDFw = nullptr;  // "Fit width"
    QSlider *CoinPDFZoomTrackBar = nullptr;  // hundredths, 25 to 800

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *BuildSide();
    QWidget *BuildEffects();
    QSlider *AddTrackBar(QWidget *box, const char *name, const QString &caption, int min, int max, int reset);
    void ImageRadioObvChange();
    void ImageRadioObvClick(QRadioButton *radio);
    void ImageNameEditExit();
    void CheckSlot(tPictureSlot slot);
    bool ResetControls();
    void ShowImageSize();
    QString SelectedFile() const;
    void ShowNothing();
    void ShowBitmap();
    void ShowPdf(const QString &file);
    bool PdfShown() const;
    void SetPdfViewZoom();
    void Changed();
    void PrintBitmap();
    void PrintPdf();
    QString PictureFolder() const;

    tMainState &state_;
    std::vector<QRadioButton *> &radios_;
    std::vector<QSlider *> effectBars_;   // ContrastBar .. HorizontalSkewBar
    bool naming_ = false;
};
