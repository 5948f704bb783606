/*
 * Builds and drives the Report Bin pane: a read-only grid of the entries in state_.BinList, beside
 * a column of obverse and reverse picture frames, their captions and the command buttons. The
 * grid's current row picks the entry whose pictures ShowBinPictures loads, from the series' files
 * or the entry's own, as the radio buttons choose. RefreshBinList refills every cell through the
 * BinCell functions. The Remove and Empty commands change the bin through free functions and then
 * emit BinChanged. resizeEvent has ComputeBinColumn place the frames, captions and buttons, and
 * reloads the pictures at their new size.
 */
#include "reports/bin/ui/reportbinpane.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "browse/shell/mainlayout.h"
#include "core/model/currproc.h"
#include "reports/bin/reportbin.h"

namespace {

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression.
template <class T>
T *Named(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Sets the size in pixels, not points. bold defaults to false, so a bold font is made normal
// unless true is passed.
void PixelFont(QWidget *w, int px, bool bold = false)
{
    QFont f = w->font();
    f.setPixelSize(px);
    f.setBold(bold);
    w->setFont(f);
}

} // namespace

TReportBinPane::TReportBinPane(tMainState &state, QWidget *parent) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("ReportBinPane"));
    // The grid starts with no rows; RefreshBinList sets the row count.
    BinGrid = Named(new QTableWidget(0, BinColumnCount, this), "BinGrid");
    QStringList titles;
    for (int c = 0; c < BinColumnCount; ++c)
        titles << BinColumnTitle(c);
    BinGrid->setHorizontalHeaderLabels(titles);
    BinGrid->verticalHeader()->hide();
    BinGrid->verticalHeader()->setDefaultSectionSize(32);
    // Columns can be dragged into another order; cells are still filled by logical column, as
    // RefreshBinList notes.
    BinGrid->horizontalHeader()->setSectionsMovable(true);
    BinGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    BinGrid->horizontalHeader()->setStretchLastSection(true);
    BinGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    BinGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Single-row selection with no editing: the grid only picks an entry.
    BinGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BinGrid->setWordWrap(false);
    PixelFont(BinGrid, 16);
    PixelFont(BinGrid->horizontalHeader(), 16);

    pictureColumn_ = Named(new QWidget(this), "Layout8");
    ObverseFrame = Named(new QFrame(pictureColumn_), "Panel8");
    ReverseFrame = Named(new QFrame(pictureColumn_), "Panel10");
    ObverseBinImage = Named(new QLabel(ObverseFrame), "ImageControl1");
    ReverseBinImage = Named(new QLabel(ReverseFrame), "ImageControl2");
    // Both image labels start hidden; ShowPicture shows one only when its file reads into an
    // image.
    for (QLabel *box : {ObverseBinImage, ReverseBinImage}) {
        box->setAlignment(Qt::AlignCenter);
        box->setScaledContents(false);
        box->hide();
    }
    obverseLabel_ = Named(new QLabel(QStringLiteral("Obverse"), pictureColumn_), "ObverseBinLabel");
    reverseLabel_ = Named(new QLabel(QStringLiteral("Reverse"), pictureColumn_), "ReverseBinLabel");
    for (QLabel *l : {obverseLabel_, reverseLabel_}) {
        PixelFont(l, 16, true);
        // adjustSize fixes the captions' sizes now, because ArrangePictures passes those sizes to
        // ComputeBinColumn.
        l->adjustSize();
    }
    buttons_ = Named(new QWidget(pictureColumn_), "Layout9");
    auto *bl = new QVBoxLayout(buttons_);
    bl->setContentsMargins(0, 0, 0, 0);
    SeriesPicturesRadio = Named(new QRadioButton(QStringLiteral("Show \"Series\" images"), buttons_), "BinRadioButton1");
    CoinPicturesRadio = Named(new QRadioButton(QStringLiteral("Show \"Coins\" images"), buttons_), "BinRadioButton2");
    // Coin pictures are the default; the button group makes the two radios exclusive.
    CoinPicturesRadio->setChecked(true);
    auto *group = new QButtonGroup(this);
    group->addButton(SeriesPicturesRadio);
    group->addButton(CoinPicturesRadio);
    GoToThisCoinBtn = Named(new QPushButton(QStringLiteral("Go to this entry"), buttons_), "GoToThisCoinBtn");
    RemoveFromBinBtn = Named(new QPushButton(QStringLiteral("Remove from bin"), buttons_), "RemoveFromBinBtn");
    EmptyTheBinBtn = Named(new QPushButton(QStringLiteral("Empty the bin"), buttons_), "EmptyTheBinBtn");
    for (QWidget *w : std::initializer_list<QWidget *>{SeriesPicturesRadio, CoinPicturesRadio, GoToThisCoinBtn,
                                                       RemoveFromBinBtn, EmptyTheBinBtn})
        bl->addWidget(w);
    // The button block's size is fixed here for the same reason as the captions'.
    buttons_->adjustSize();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The grid takes all spare width; ArrangePictures gives the picture column a fixed width.
    layout->addWidget(BinGrid, 1);
    layout->addWidget(pictureColumn_);

    // currentCellChanged passes the new row first and the lambda takes only that. A move to
    // another column of the same row therefore reloads the same pictures.
    connect(BinGrid, &QTableWidget::currentCellChanged, this, [this](int row) { ShowBinPictures(row); });
    // Both radios share the handler; only the one that comes on shows.
    for (QRadioButton *r : {SeriesPicturesRadio, CoinPicturesRadio})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ShowBinPictures(BinGrid->currentRow());
        });
    connect(RemoveFromBinBtn, &QPushButton::clicked, this, &TReportBinPane::RemoveFromBinBtnClick);
    connect(EmptyTheBinBtn, &QPushButton::clicked, this, &TReportBinPane::EmptyTheBinBtnClick);
    connect(GoToThisCoinBtn, &QPushButton::clicked, this, &TReportBinPane::GoToThisCoinBtnClick);
}

void TReportBinPane::RefreshBinList()
{
    // The free RefreshBinList is given the current row and returns the row to make current; a
    // negative result sets no current cell here.
    const int row = ::RefreshBinList(state_, BinGrid->currentRow());
    // The blocker lasts to the end of the method, so neither the rebuild nor setCurrentCell fires
    // currentCellChanged; ShowBinPictures is called once at the end instead.
    const QSignalBlocker block(BinGrid);
    const int rows = static_cast<int>(state_.BinList.size());
    BinGrid->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const tCoinInfo &coin = *state_.BinList[static_cast<size_t>(r)];
        // By the column's place in the design: a moved column keeps its
        // content because the header maps it, not the model.
        for (int c = 0; c < BinColumnCount; ++c) {
            // Every cell gets a fresh item owned by the grid; setItem replaces any earlier item in
            // that cell.
            auto *item = new QTableWidgetItem(BinCellText(state_, coin, c));
            item->setTextAlignment(BinCellAlignment(c));
            BinGrid->setItem(r, c, item);
        }
    }
    if (row >= 0) {
        // The current column is kept, with 0 when there was none (-1).
        BinGrid->setCurrentCell(row, std::max(0, BinGrid->currentColumn()));
        BinGrid->scrollTo(BinGrid->model()->index(row, 0));
    }
    ShowBinPictures(row);
}

tCoinInfo *TReportBinPane::CurrentEntry() const
{
    const int row = BinGrid->currentRow();
    // A grid row beyond BinList, or no row (-1), yields null rather than an index out of range.
    if (row < 0 || row >= static_cast<int>(state_.BinList.size()))
        return nullptr;
    return state_.BinList[static_cast<size_t>(row)];
}

// An empty path, or a file that cannot be read, clears and hides the box. Otherwise the box fills
// the panel and shows the image scaled to fit inside it with its proportions kept: a 1000×500
// image in a 200×200 panel becomes 200×100.
void TReportBinPane::ShowPicture(QLabel *box, QWidget *panel, const QString &path)
{
    QImage image;
    if (!path.isEmpty()) {
        QImageReader reader(path);
        // Auto-transform applies the orientation stored in the file, so a rotated photo shows
        // upright.
        reader.setAutoTransform(true);
        image = reader.read();
    }
    if (image.isNull()) {
        box->clear();
        box->hide();
        return;
    }
    box->setGeometry(panel->rect());
    // expandedTo keeps the target at least 1×1 while the panel has no size yet.
    box->setPixmap(QPixmap::fromImage(image.scaled(panel->size().expandedTo(QSize(1, 1)), Qt::KeepAspectRatio,
                                                   Qt::SmoothTransformation)));
    box->setProperty("PicturePath", path);
    box->show();
}

void TReportBinPane::ShowBinPictures(int row)
{
    CurrProcGuard guard(23500);
    // With no valid row both pictures are cleared.
    if (row < 0 || row >= static_cast<int>(state_.BinList.size())) {
        ShowPicture(ObverseBinImage, ObverseFrame, {});
        ShowPicture(ReverseBinImage, ReverseFrame, {});
        return;
    }
    const tCoinInfo &coin = *state_.BinList[static_cast<size_t>(row)];
    QString obverse, reverse;
    if (SeriesPicturesRadio->isChecked()) {
        // Series pictures need both the entry's Folder and the window's SeriesPicturePath; without
        // either, both paths stay empty and both boxes are hidden.
        if (coin.Folder && SeriesPicturePath) {
            obverse = SeriesPicturePath(*coin.Folder, true);
            reverse = SeriesPicturePath(*coin.Folder, false);
        }
    } else {
        obverse = BinCoinPicturePath(state_, coin.Obverse);
        reverse = BinCoinPicturePath(state_, coin.Reverse);
    }
    ShowPicture(ObverseBinImage, ObverseFrame, obverse);
    ShowPicture(ReverseBinImage, ReverseFrame, reverse);
}

void TReportBinPane::RemoveFromBinBtnClick()
{
    // Nothing is refreshed or signalled when RemoveFromBin returns false.
    if (!RemoveFromBin(state_, CurrentEntry()))
        return;
    RefreshBinList();
    Q_EMIT BinChanged();
}

void TReportBinPane::EmptyTheBinBtnClick()
{
    EmptyTheBin(state_);
    // The rows are dropped directly rather than rebuilt, and both pictures are cleared.
    BinGrid->setRowCount(0);
    ShowBinPictures(-1);
    Q_EMIT BinChanged();
}

void TReportBinPane::GoToThisCoinBtnClick()
{
    CurrProcGuard guard(28500);
    // Does nothing without a current entry or when no GoToCoin handler is set.
    if (tCoinInfo *coin = CurrentEntry(); coin && GoToCoin)
        GoToCoin(coin);
}

void TReportBinPane::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first, then the picture column is fitted to the new size.
    QWidget::resizeEvent(event);
    ArrangePictures();
}

void TReportBinPane::ArrangePictures()
{
    // ComputeBinColumn gets the pane's size and the fixed sizes of the buttons and captions, and
    // returns the column's width with every rectangle and position. The pictures are reloaded
    // afterwards because ShowPicture scales to the frame's size.
    const tBinColumn c = ComputeBinColumn({double(width()), double(height()), QSizeF(buttons_->size()),
                                           QSizeF(obverseLabel_->size()), QSizeF(reverseLabel_->size())});
    pictureColumn_->setFixedWidth(c.Width);
    ObverseFrame->setGeometry(c.Pictures.ObversePanel);
    ReverseFrame->setGeometry(c.Pictures.ReversePanel);
    obverseLabel_->move(c.Pictures.ObverseLabel);
    reverseLabel_->move(c.Pictures.ReverseLabel);
    buttons_->move(c.BinButtons);
    ShowBinPictures(BinGrid->currentRow());
}
