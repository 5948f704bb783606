/*
 * Shows the selected series' price list as a painted grid and edits it in place. TPriceCellArea
 * paints the view's flat cells_ array and turns mouse positions into screen cells. TPriceGridView
 * keeps that array and the geometry in step with the scroll bars. Each press, drag and release
 * recolours the cells and may open one of several hidden editor widgets over a cell. Every path
 * that changes the layout, scrolls or ends an edit calls CommitEditor first, so typed text is
 * stored before cells_ is refilled and the editor hidden. Stored changes go through History, which
 * feeds the undo command.
 */
#include "pricing/pricelists/ui/pricegridview.h"

#include <cmath>
#include <unordered_map>

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>
#include <QStyle>
#include <QToolButton>
#include <QTimer>
#include <QToolTip>

#include "core/program/epicmessage.h"
#include "pricing/valuation/metals.h"
#include "pricing/pricelists/priceeditrules.h"
#include "pricing/pricelists/pricelist.h"
#include "pricing/valuation/valuation.h"

// The painted cell area. It holds no cell objects: it paints the view's cell
// model and turns mouse positions into screen cells.
class TPriceCellArea : public QWidget {
public:
    // The cell area has no child cells. Only the in-place editors and the year-options controls
    // are parented on it, so their geometry uses the same coordinates as CellRect.
    explicit TPriceCellArea(TPriceGridView *view)
        : QWidget(view), view_(view)
    {
        // Keeps the name "PriceLayout" that the view's member of the same name uses.
        setObjectName(QStringLiteral("PriceLayout"));
        // Every paint fills its whole update rect first, so Qt can skip clearing the background.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::ClickFocus);
    }

protected:
    // Paints cell by cell in row-major order, using geo_ for cell size and skipping cells outside
    // the update rect. The title column (c == 0) gets a grey border and bold, centred text. Other
    // columns get a lighter border and right-aligned text, bold only when the cell asks for it.
    // Text sits in the box inset by 4 pixels on each side.
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.fillRect(event->rect(), palette().window());
        const auto &g = view_->geo_;
        QFont plain = font();
        // Must match the pixel size Laid prepares its texts with, or the laid-out sizes would not
        // fit the painted font.
        plain.setPixelSize(18);
        QFont bold = plain;
        bold.setBold(true);
        // Fonts and pens change rarely from cell to cell; setting them only
        // on a change keeps a full repaint cheap.
        const QFont *font = nullptr;
        QColor pen;
        auto usePen = [&](const QColor &c) {
            if (c != pen) {
                pen = c;
                p.setPen(c);
            }
        };
        for (int r = 0; r < g.RowsNeeded; ++r)
            for (int c = 0; c < g.ColsNeeded; ++c) {
                const auto &cell = view_->cells_[static_cast<size_t>(r * g.ColsNeeded + c)];
                const QRectF box(c * g.ColWidth, r * g.RowHeight, g.ColWidth, g.RowHeight);
                if (!event->rect().intersects(box.toAlignedRect()))
                    continue;
                QColor fill = cell.Fill;
                // The aqua mark is drawn only for an entry column, and only while selectedAqua_ is
                // on.
                if (view_->selectedAqua_ && c > 0 && c == view_->PriceSelectedCol && r == view_->PriceSelectedRow)
                    fill = PriceColors::Aqua;
                p.fillRect(box, fill);
                usePen(c == 0 ? PriceColors::Grey : PriceColors::Gainsboro);
                p.drawRect(box.adjusted(0, 0, -1, -1));
                if (cell.Text.isEmpty())
                    continue;
                usePen(cell.Ink);
                const QFont *want = c == 0 || cell.Bold ? &bold : &plain;
                if (want != font) {
                    font = want;
                    p.setFont(*want);
                }
                // The font is picked from the same test as Laid's boldFont argument, so the cached
                // layout matches the font set on the painter.
                const QStaticText &st = Laid(cell.Text, want == &bold);
                const QSizeF size = st.size();
                const QRectF inner = box.adjusted(4, 0, -4, 0);
                // For example, a 120-pixel cell has a 112-pixel inner box. A 40-pixel text in
                // column 0 starts at 4 + 36 = 40. In another column it ends at the inner box's
                // right edge, starting at 76.
                const qreal x = c == 0 ? inner.left() + (inner.width() - size.width()) / 2 : inner.right() - size.width();
                const QPointF at(x, inner.top() + (inner.height() - size.height()) / 2);
                // Only text wider than the inner box needs a clip. The text keeps its alignment,
                // so the overflow is cut at the edges instead of spilling into the next cell.
                if (size.width() > inner.width()) {
                    p.save();
                    p.setClipRect(inner);
                    p.drawStaticText(at, st);
                    p.restore();
                    // restore() puts back the painter's pen and font from before save(). Resetting
                    // the trackers makes the next cell set both again instead of trusting values
                    // the painter no longer has.
                    font = nullptr;
                    pen = QColor();
                } else {
                    p.drawStaticText(at, st);
                }
            }
    }
    // A press outside the cells closes the year-options popup. A press inside goes to the view,
    // which may commit and move the editors anyway.
    void mousePressEvent(QMouseEvent *e) override
    {
        int c = 0, r = 0;
        if (Hit(e->position(), c, r))
            view_->PressCell(c, r);
        else if (view_->YearOptionsPopup)
            view_->YearOptionsPopup->hide();
    }
    // The held-button state goes along so MoveOverCell can end a drag whose release it never saw.
    void mouseMoveEvent(QMouseEvent *e) override
    {
        int c = 0, r = 0;
        if (Hit(e->position(), c, r))
            view_->MoveOverCell(c, r, e->buttons() & Qt::LeftButton);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        int c = 0, r = 0;
        if (Hit(e->position(), c, r))
            view_->ReleaseCell(c, r);
    }
    // Tooltips come from CellHint for the cell under the pointer. The event is always taken, and
    // an empty hint hides any tooltip still showing.
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::ToolTip) {
            auto *help = static_cast<QHelpEvent *>(e);
            int c = 0, r = 0;
            const QString tip = Hit(help->pos(), c, r) ? view_->CellHint(c, r) : QString();
            if (tip.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), tip, this);
            return true;
        }
        return QWidget::event(e);
    }
    // A new size changes how many rows and columns fit, so the geometry and cells are rebuilt.
    // This is skipped while hidden or when there are no entries.
    void resizeEvent(QResizeEvent *) override
    {
        if (isVisible() && !view_->s_.CurrPriceList.empty()) {
            view_->SetupPricelistColumns(-1);
            view_->RenderPrices();
        }
    }

private:
    // Laid-out texts by content: scrolling shows mostly texts painted before.
    const QStaticText &Laid(const QString &text, bool boldFont)
    {
        // Plain and bold texts have separate caches, since the same string lays out differently in
        // each. Past 8192 entries a cache is emptied outright rather than trimmed, which keeps
        // memory bounded.
        auto &cache = boldFont ? boldTexts_ : plainTexts_;
        if (cache.size() > 8192)
            cache.clear();
        auto it = cache.find(text);
        if (it == cache.end()) {
            QFont f = font();
            f.setPixelSize(18);
            f.setBold(boldFont);
            QStaticText st(text);
            st.setTextFormat(Qt::PlainText);
            // Preparing once with the painting font and no transform lets later drawStaticText
            // calls reuse the layout.
            st.prepare(QTransform(), f);
            it = cache.emplace(text, std::move(st)).first;
        }
        return it->second;
    }
    std::unordered_map<QString, QStaticText> plainTexts_, boldTexts_;
    // Gives false when the geometry has no size yet or the point lies outside the grid. c and r
    // may still be written. The explicit sign check is needed because the int cast truncates
    // toward zero: x = -5 with 100-pixel columns gives c = 0, not -1.
    bool Hit(QPointF pos, int &c, int &r) const
    {
        const auto &g = view_->geo_;
        if (g.ColWidth <= 0 || g.RowHeight <= 0)
            return false;
        c = static_cast<int>(pos.x() / g.ColWidth);
        r = static_cast<int>(pos.y() / g.RowHeight);
        return pos.x() >= 0 && pos.y() >= 0 && c < g.ColsNeeded && r < g.RowsNeeded;
    }
    TPriceGridView *view_;
};

namespace {

// Every child gets an object name, so it can be found by name.
template <class T>
T *Named(const char *name, QWidget *parent)
{
    auto *w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The arrow buttons take no focus, so a click does not take the focus from an open editor and
// commit it. Auto-repeat keeps scrolling while a button is held.
QToolButton *ArrowButton(const char *name, Qt::ArrowType arrow, QWidget *parent)
{
    auto *b = Named<QToolButton>(name, parent);
    b->setArrowType(arrow);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    return b;
}

// Editable lists insert nothing into their item list and complete nothing on their own. Text typed
// there is only read back on commit. Every editor starts hidden.
QComboBox *EditorCombo(const char *name, QWidget *parent, bool editable)
{
    auto *c = Named<QComboBox>(name, parent);
    c->setEditable(editable);
    if (editable) {
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr);
    }
    c->hide();
    return c;
}

} // namespace

// Builds a 2x2 layout: the cell area, a column holding the vertical scroll bar between up/down
// buttons, and a row holding the horizontal bar between left/right buttons. Then it creates the
// hidden editors and the year-options popup. Nothing is laid out until SetupPricelistColumns runs
// with a non-empty list.
TPriceGridView::TPriceGridView(tMainState &state, QWidget *parent)
    : QWidget(parent), s_(state)
{
    setObjectName(QStringLiteral("PriceGridView"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    WholeLayout = Named<QWidget>("WholeLayout", this);
    outer->addWidget(WholeLayout);
    auto *grid = new QGridLayout(WholeLayout);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    PriceLayout = new TPriceCellArea(this);
    PriceHScrollBar = Named<QScrollBar>("PriceHScrollBar", WholeLayout);
    PriceHScrollBar->setOrientation(Qt::Horizontal);
    PriceVScrollBar = Named<QScrollBar>("PriceVScrollBar", WholeLayout);
    PriceVScrollBar->setOrientation(Qt::Vertical);
    ScrollLeftButton = ArrowButton("Button1", Qt::LeftArrow, WholeLayout);
    ScrollRightButton = ArrowButton("Button3", Qt::RightArrow, WholeLayout);
    ScrollUpButton = ArrowButton("Button4", Qt::UpArrow, WholeLayout);
    ScrollDownButton = ArrowButton("Button5", Qt::DownArrow, WholeLayout);
    auto *v = new QVBoxLayout;
    v->addWidget(ScrollUpButton);
    v->addWidget(PriceVScrollBar, 1);
    v->addWidget(ScrollDownButton);
    auto *h = new QHBoxLayout;
    h->addWidget(ScrollLeftButton);
    h->addWidget(PriceHScrollBar, 1);
    h->addWidget(ScrollRightButton);
    grid->addWidget(PriceLayout, 0, 0);
    grid->addLayout(v, 0, 1);
    grid->addLayout(h, 1, 0);

    // Any scroll, by bar or button, goes through ScrollChanged, which commits the open edit before
    // the cells under it change meaning.
    connect(PriceHScrollBar, &QScrollBar::valueChanged, this, [this] { ScrollChanged(); });
    connect(PriceVScrollBar, &QScrollBar::valueChanged, this, [this] { ScrollChanged(); });
    // The buttons move one step of the bar's value, not its single step.
    connect(ScrollLeftButton, &QToolButton::clicked, this, [this] { PriceHScrollBar->setValue(PriceHScrollBar->value() - 1); });
    connect(ScrollRightButton, &QToolButton::clicked, this, [this] { PriceHScrollBar->setValue(PriceHScrollBar->value() + 1); });
    connect(ScrollUpButton, &QToolButton::clicked, this, [this] { PriceVScrollBar->setValue(PriceVScrollBar->value() - 1); });
    connect(ScrollDownButton, &QToolButton::clicked, this, [this] { PriceVScrollBar->setValue(PriceVScrollBar->value() + 1); });

    // ---- The in-place editors, parked hidden on the cell area ----
    DataEdit = Named<QLineEdit>("DataEdit", PriceLayout);
    MintageEdit = Named<QLineEdit>("MintageEdit", PriceLayout);
    FloatEdit = Named<QLineEdit>("FloatEdit", PriceLayout);
    // The view filters the editors' keys and focus loss in eventFilter.
    for (QLineEdit *e : {DataEdit, MintageEdit, FloatEdit}) {
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->installEventFilter(this);
        e->hide();
    }
    // Mintage keeps a fixed length limit here. OpenEditorAt also sets each line editor's limit
    // from PriceEditorFor when it opens.
    MintageEdit->setMaxLength(15);
    ValueEdit = EditorCombo("ValueEdit", PriceLayout, true);
    // The list's order matters: item index i stands for value code i + 1, as ChooseCode and the
    // key shortcuts assume.
    ValueEdit->addItems(ValueCodeNames());
    MetalEdit = EditorCombo("MetalEdit", PriceLayout, false);
    MintEdit = EditorCombo("MintEdit", PriceLayout, true);
    MintEdit->lineEdit()->setMaxLength(20);
    GMEdit = EditorCombo("GMEdit", PriceLayout, true);
    GMEdit->lineEdit()->setMaxLength(10);
    // Editable lists are filtered on both the list and its text field, because either may see a
    // key first.
    for (QComboBox *c : {ValueEdit, MintEdit, GMEdit}) {
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    MetalEdit->installEventFilter(this);
    connect(ValueEdit, &QComboBox::activated, this, [this](int i) { ChooseCode(i); });
    // A metal chosen from the list is stored at once, not on commit. RestoreEditor undoes it when
    // Escape-type restores ask for the opening metal. An item without a selection stores metal 0.
    connect(MetalEdit, &QComboBox::activated, this, [this](int i) {
        tPriceInfo *e = FindPriceByIdentity(s_, openEntry_);
        if (!e || openKind_ != PriceKindMetal)
            return;
        SetPriceMetal(s_, History, *e, i < 0 ? 0 : MetalEdit->itemData(i).toInt());
        UpdateButtons();
        RenderPrices();
    });

    YearOptions = Named<QToolButton>("YearOptions", PriceLayout);
    YearOptions->setText(QStringLiteral("..."));
    YearOptions->setFocusPolicy(Qt::NoFocus);
    YearOptions->hide();
    connect(YearOptions, &QToolButton::clicked, this, [this] { YearOptionsClick(); });
    // The popup lives on the cell area too. OpenEditorAt places it under the year cell, and a
    // press outside any cell hides it.
    YearOptionsPopup = Named<QFrame>("YearOptionsPopup", PriceLayout);
    YearOptionsPopup->setFrameShape(QFrame::Box);
    YearOptionsPopup->setAutoFillBackground(true);
    auto *pv = new QVBoxLayout(YearOptionsPopup);
    CircaCheckBox = Named<QCheckBox>("CircaCheckBox", YearOptionsPopup);
    CircaCheckBox->setText(QStringLiteral("Circa (aproximate date)"));
    HideYearCheckBox = Named<QCheckBox>("HideYearCheckBox", YearOptionsPopup);
    HideYearCheckBox->setText(QStringLiteral("Does not affect series date range"));
    pv->addWidget(CircaCheckBox);
    pv->addWidget(HideYearCheckBox);
    YearOptionsPopup->adjustSize();
    YearOptionsPopup->hide();
    // Toggles that happen while the popup is hidden are ignored in YearFlagChanged. This covers
    // the ones YearOptionsClick causes while filling the boxes.
    for (QCheckBox *b : {CircaCheckBox, HideYearCheckBox})
        connect(b, &QCheckBox::toggled, this, [this, b] { YearFlagChanged(b); });
}

TPriceGridView::~TPriceGridView() = default;

// The width list is optional. Without one, WidthChoice gives the normal width, and a null box just
// clears it. Each change in the list rebuilds the columns and redraws.
void TPriceGridView::SetWidthBox(QComboBox *box)
{
    widthBox_ = box;
    if (!box)
        return;
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
        SetupPricelistColumns(-1);
        RenderPrices();
    });
}

// The list's signals are blocked while it is refilled, so clearing and adding items notify no one.
void TPriceGridView::FillMintEdit(const QStringList &items)
{
    const QSignalBlocker block(MintEdit);
    MintEdit->clear();
    MintEdit->addItems(items);
}

void TPriceGridView::FillGMEdit(const QStringList &items)
{
    const QSignalBlocker block(GMEdit);
    GMEdit->clear();
    GMEdit->addItems(items);
}

// The list's current index is used directly as the width choice. With no list, or a list with
// nothing chosen (-1), it gives ColWidthNormal in the first case and -1 in the second.
int TPriceGridView::WidthChoice() const { return widthBox_ ? widthBox_->currentIndex() : int(ColWidthNormal); }

bool TPriceGridView::Paper() const { return s_.SelectedTreeNode && IsPaperSeries(*s_.SelectedTreeNode); }

// The row kind for a screen row depends on xref_ from the last SetupPricelistColumns, on whether
// the series is paper, and on the vertical scroll.
int TPriceGridView::RowKindAt(int screenRow) const
{
    return PriceRowKindAt(xref_, Paper(), PriceVScrollBar->value(), screenRow);
}

// The selected screen column is turned into an entry index through the horizontal scroll. It gives
// null when that column holds titles or lies past the last entry.
tPriceInfo *TPriceGridView::SelectedEntry() const
{
    const int e = SelectedPriceEntry(geo_, PriceSelectedCol, PriceHScrollBar->value(),
                                     static_cast<int>(s_.CurrPriceList.size()));
    return e >= 0 ? s_.CurrPriceList[static_cast<size_t>(e)] : nullptr;
}

// Column widths may be fractional. toAlignedRect rounds outward, so neighbouring cell rects can
// share a pixel edge.
QRect TPriceGridView::CellRect(int screenCol, int screenRow) const
{
    return QRectF(screenCol * geo_.ColWidth, screenRow * geo_.RowHeight, geo_.ColWidth, geo_.RowHeight).toAlignedRect();
}

QString TPriceGridView::CellText(int screenCol, int screenRow) const
{
    // Out-of-range cells give empty text rather than reading past cells_.
    const size_t i = static_cast<size_t>(screenRow * geo_.ColsNeeded + screenCol);
    return i < cells_.size() ? cells_[i].Text : QString();
}

// Hints exist only in the title column of grade rows, and only when the selected series uses a
// grade scale other than 0. The grade title on the series' scale is set beside the title for the
// same slot on scale 0.
QString TPriceGridView::CellHint(int screenCol, int screenRow) const
{
    const tnodeinfo *series = s_.SelectedTreeNode;
    const int kind = RowKindAt(screenRow);
    if (screenCol != 0 || !series || series->GradeScale == 0 || kind < PriceKindGrade0)
        return QString();
    const int gradeKind = IsPaperSeries(*series) ? GradeKindPaper : GradeKindCoins;
    const int slot = kind - PriceKindGrade0;
    return QStringLiteral("The grade ") + s_.GradeTitles3D.Title(gradeKind, series->GradeScale, slot) +
           QStringLiteral(" coresponds to ") + s_.GradeTitles3D.Title(gradeKind, 0, slot) +
           QStringLiteral(" on the Sheldon scale");
}

// Gives the colour paintEvent would fill the cell with, including the aqua mark, or an invalid
// colour outside the grid.
QColor TPriceGridView::CellColor(int screenCol, int screenRow) const
{
    const size_t i = static_cast<size_t>(screenRow * geo_.ColsNeeded + screenCol);
    if (i >= cells_.size())
        return {};
    if (selectedAqua_ && screenCol > 0 && screenCol == PriceSelectedCol && screenRow == PriceSelectedRow)
        return PriceColors::Aqua;
    return cells_[i].Fill;
}

// The hook gets three flags in order: whether History has something to undo, whether the list has
// entries, and whether an entry is selected.
void TPriceGridView::UpdateButtons()
{
    if (Hooks.EnableButtons)
        Hooks.EnableButtons(!History.Empty(), !s_.CurrPriceList.empty(), SelectedEntry() != nullptr);
}

// Hides every editor and forgets which one was open, without storing anything. Callers that keep
// typed text call CommitEditor first.
void TPriceGridView::HideEditors()
{
    for (QWidget *w : std::initializer_list<QWidget *>{YearOptionsPopup, YearOptions, DataEdit, MintageEdit, FloatEdit,
                                                       ValueEdit, MetalEdit, MintEdit, GMEdit})
        w->hide();
    openEditor_ = nullptr;
    openKind_ = -1;
}

// Recomputes the row layout, grid geometry, scroll ranges and an empty cells_ array for the
// current list and cell-area size. It does not fill the cells; callers follow with RenderPrices.
// scrollTo, when it is a valid entry index, scrolls that entry into view and selects its column.
// -1 keeps the scroll.
void TPriceGridView::SetupPricelistColumns(int scrollTo)
{
    // The open edit is stored first. Once the geometry changes, its screen cell may show another
    // entry.
    CommitEditor();
    HideEditors();
    const bool empty = s_.CurrPriceList.empty();
    if (Hooks.ShowEmpty)
        Hooks.ShowEmpty(empty);
    WholeLayout->setVisible(!empty);
    // With no entries the grid is hidden and emptied, and RenderPrices and the painter then do
    // nothing.
    if (empty) {
        geo_ = {};
        cells_.clear();
        UpdateButtons();
        return;
    }
    const bool paper = Paper();
    xref_ = BuildPriceRowXref(s_.GradeTitles3D, paper, s_.SelectedTreeNode ? s_.SelectedTreeNode->GradeScale : 0);
    geo_ = ComputePriceGridGeometry(static_cast<float>(PriceLayout->width()), static_cast<float>(PriceLayout->height()),
                                    WidthChoice(), static_cast<int>(s_.CurrPriceList.size()),
                                    static_cast<int>(xref_.size()), paper);
    cells_.assign(static_cast<size_t>(std::max(0, geo_.RowsNeeded * geo_.ColsNeeded)), tCell{});
    {
        // Blocked so setting ranges and values does not run ScrollChanged in the middle of the
        // setup, while cells_ is still empty.
        const QSignalBlocker bh(PriceHScrollBar), bv(PriceVScrollBar);
        PriceHScrollBar->setRange(0, geo_.HMax);
        PriceVScrollBar->setRange(0, geo_.VMax);
        PriceHScrollBar->setSingleStep(geo_.HSmallChange);
        PriceVScrollBar->setSingleStep(geo_.VSmallChange);
        if (scrollTo >= 0 && scrollTo < static_cast<int>(s_.CurrPriceList.size())) {
            const tPriceScroll sc = ScrollPriceGridTo(geo_, scrollTo, PriceHScrollBar->value());
            PriceHScrollBar->setValue(sc.HValue);
            PriceSelectedCol = sc.SelectedCol;
        }
    }
    // The selection is kept inside the new grid, in case fewer rows or columns now fit.
    std::tie(PriceSelectedCol, PriceSelectedRow) = ClampPriceSelection(geo_, PriceSelectedCol, PriceSelectedRow);
    Drag.Clear();
    // Only a fresh layout turns the aqua mark of the selected cell back on. ColorPriceCells turns
    // it off.
    selectedAqua_ = true;
    UpdateButtons();
}

// Fills each screen cell's logical column, row kind, text and ink for the current scroll, then
// recolours around the selected cell and asks for a repaint. It needs cells_ from
// SetupPricelistColumns and returns without drawing when that is empty.
void TPriceGridView::RenderPrices()
{
    if (s_.CurrPriceList.empty() || !s_.SelectedTreeNode || cells_.empty())
        return;
    const tnodeinfo &series = *s_.SelectedTreeNode;
    const tNumberSeps seps = LocaleNumberSeps();
    const int o = PriceHScrollBar->value();
    // The hook names one entry whose column gets its own ink. Without the hook no column does.
    const int hot = Hooks.HotPrice ? Hooks.HotPrice() : -1;
    const int count = static_cast<int>(s_.CurrPriceList.size());
    const int widthChoice = WidthChoice();
    for (int i = 0; i < geo_.RowsNeeded; ++i) {
        for (int j = 0; j < geo_.ColsNeeded; ++j) {
            tCell &cell = cells_[static_cast<size_t>(i * geo_.ColsNeeded + j)];
            const tPriceCellRef ref = PriceCellAt(xref_, Paper(), o, PriceVScrollBar->value(), count, j, i);
            cell.LRow = ref.Kind;
            cell.LCol = ref.LCol;
            cell.Text = PriceCellText(s_, series, cell.LCol, ref.Kind, widthChoice, seps);
            // An entry with the run-end date bit is passed to PriceCellInk, which may ink it
            // differently.
            const bool runEnd = ref.Entry >= 0 && (s_.CurrPriceList[static_cast<size_t>(ref.Entry)]->DateBits & DateBitRunEnd);
            const tPriceInk ink = PriceCellInk(j, ref.Entry, hot, runEnd);
            cell.Ink = ink.Ink;
            cell.Bold = ink.Bold;
        }
    }
    const tPriceArrows arrows = PriceArrowStates(PriceHScrollBar->value(), PriceHScrollBar->maximum(),
                                                 PriceVScrollBar->value(), PriceVScrollBar->maximum());
    ScrollLeftButton->setEnabled(arrows.Left);
    ScrollRightButton->setEnabled(arrows.Right);
    ScrollUpButton->setEnabled(arrows.Up);
    ScrollDownButton->setEnabled(arrows.Down);
    // ColorPriceCells always turns the aqua mark off. Saving and restoring it keeps a redraw from
    // removing the mark that a fresh layout set.
    const bool aqua = selectedAqua_;
    const size_t sel = static_cast<size_t>(PriceSelectedRow * geo_.ColsNeeded + PriceSelectedCol);
    // A selection outside cells_ colours as if logical column 0 and row kind 0 were selected.
    ColorPriceCells(sel < cells_.size() ? cells_[sel].LCol : 0, sel < cells_.size() ? cells_[sel].LRow : 0);
    selectedAqua_ = aqua;
    PriceLayout->update();
}

// Gives each cell its fill from its logical position, relative to the selected logical cell (rc,
// rk) and the drag range. Any call clears the aqua mark, so after a press or a scroll the
// selection shows only through these fills.
void TPriceGridView::ColorPriceCells(int rc, int rk)
{
    selectedAqua_ = false;
    for (tCell &cell : cells_)
        cell.Fill = ColorPriceCell(cell.LCol, cell.LRow, rc, rk, Drag);
    PriceLayout->update();
}

// After a scroll, the open editor would sit over a cell now showing another entry. So the edit is
// stored and the editor hidden, and a drag range made on the old view is dropped.
void TPriceGridView::ScrollChanged()
{
    CommitEditor();
    HideEditors();
    RenderPrices();
    Drag.Clear();
    const size_t sel = static_cast<size_t>(PriceSelectedRow * geo_.ColsNeeded + PriceSelectedCol);
    if (sel < cells_.size())
        ColorPriceCells(cells_[sel].LCol, cells_[sel].LRow);
    UpdateButtons();
}

// Pressing in a grade row of an entry column starts a new range at that cell. Any other press only
// recolours. The editor opens on release, not here.
void TPriceGridView::PressCell(int sc, int sr)
{
    // A value typed in the value editor is stored before the press can start a range that would
    // change which entries it applies to.
    if (ValueEdit->isVisible()) {
        CommitEditor();
        Drag.Clear();
    }
    const tCell &cell = cells_[static_cast<size_t>(sr * geo_.ColsNeeded + sc)];
    // A range names entries: it never starts in the title column.
    if (cell.LRow >= PriceKindGrade0 && cell.LCol > 0) {
        Drag.Dragging = true;
        Drag.OriginX = Drag.RangeX = cell.LCol;
        Drag.OriginY = Drag.RangeY = cell.LRow;
    }
    ColorPriceCells(cell.LCol, cell.LRow);
}

// Extends the drag range to a grade cell of an entry column, ignoring moves that stay on the
// range's current end.
void TPriceGridView::MoveOverCell(int sc, int sr, bool leftHeld)
{
    const tCell &cell = cells_[static_cast<size_t>(sr * geo_.ColsNeeded + sc)];
    if (!Drag.Dragging || cell.LRow < PriceKindGrade0 || cell.LCol < 1 ||
        (cell.LCol == Drag.RangeX && cell.LRow == Drag.RangeY))
        return;
    Drag.RangeX = cell.LCol;
    Drag.RangeY = cell.LRow;
    // When the button is no longer held, the release was missed, for example outside the cell
    // area. This move then ends the drag and opens the editor as a release would.
    if (!leftHeld)
        ReleaseCell(sc, sr);
    const size_t sel = static_cast<size_t>(PriceSelectedRow * geo_.ColsNeeded + PriceSelectedCol);
    if (sel < cells_.size())
        ColorPriceCells(cells_[sel].LCol, cells_[sel].LRow);
}

// Ends a drag, stores and closes any open edit, and opens the editor for the released cell. That
// cell then becomes the selection. Title cells and empty columns past the last entry only end the
// drag.
void TPriceGridView::ReleaseCell(int sc, int sr)
{
    Drag.Dragging = false;
    CommitEditor();
    HideEditors();
    // Read after CommitEditor, whose RenderPrices refills cells_ for the same scroll.
    const tCell cell = cells_[static_cast<size_t>(sr * geo_.ColsNeeded + sc)];
    if (cell.LCol == 0)
        return;
    // Logical column k holds entry k - 1, so column count + 1 and beyond are empty.
    if (cell.LCol - 1 >= static_cast<int>(s_.CurrPriceList.size()))
        return;
    OpenEditorAt(sc, sr);
    // A header row edits a single entry, so a leftover grade range would be dropped rather than
    // applied by later value edits.
    if (cell.LRow < PriceKindGrade0 && Drag.RangeSelected())
        Drag.Clear();
    PriceSelectedCol = sc;
    PriceSelectedRow = sr;
    ColorPriceCells(cell.LCol, cell.LRow);
    UpdateButtons();
}

// Opens the editor that PriceEditorFor picks for the cell's row kind, filled from the entry, and
// places it over the cell. The entry is kept by identity, not by pointer, and found again by
// FindPriceByIdentity when the edit is stored. remembered_ and rememberedIndex_ hold the opening
// text and list index, so commit can tell whether anything changed and Restore can go back.
void TPriceGridView::OpenEditorAt(int sc, int sr)
{
    const tCell &cell = cells_[static_cast<size_t>(sr * geo_.ColsNeeded + sc)];
    tPriceInfo &e = *s_.CurrPriceList[static_cast<size_t>(cell.LCol - 1)];
    openEntry_ = PriceIdentity(e);
    openCol_ = cell.LCol;
    openKind_ = cell.LRow;
    rememberedIndex_ = -1;
    const QRect box = CellRect(sc, sr);
    const tPriceEditorChoice choice = PriceEditorFor(cell.LRow);
    const QString text = PriceEditorText(e, cell.LRow, LocaleNumberSeps().Decimal);
    QWidget *editor = EditorWidget(choice.Editor);
    switch (choice.Editor) {
    case tPriceEditor::Data:
    case tPriceEditor::Mintage:
    case tPriceEditor::Float: {
        auto *line = static_cast<QLineEdit *>(editor);
        line->setMaxLength(choice.MaxLength);
        line->setText(text);
        break;
    }
    case tPriceEditor::Mint:
    case tPriceEditor::GM: {
        auto *c = static_cast<QComboBox *>(editor);
        c->lineEdit()->setMaxLength(choice.MaxLength);
        // No item is chosen, so the typed text stands alone and activating an item is a real
        // choice.
        c->setCurrentIndex(-1);
        c->setEditText(text);
        break;
    }
    case tPriceEditor::Metal: {
        const QSignalBlocker block(MetalEdit);
        MetalEdit->clear();
        // The metal list comes from MetalArray when it has metals, otherwise from the built-in
        // names 1 to MetalCount. Each item carries its metal number as data.
        if (s_.MetalArray.empty()) {
            for (int n = 1; n <= MetalCount; ++n)
                MetalEdit->addItem(MetalName(n), n);
        } else {
            for (const MetalRec &m : s_.MetalArray)
                MetalEdit->addItem(m.Name, m.index);
        }
        // A metal number missing from the list leaves no item chosen (-1). RestoreEditor and the
        // activated handler read -1 as metal 0.
        MetalEdit->setCurrentIndex(MetalEdit->findData(int(e.Metal)));
        rememberedIndex_ = MetalEdit->currentIndex();
        break;
    }
    case tPriceEditor::Value: {
        const QSignalBlocker block(ValueEdit);
        // A negative code means the cell holds an amount, not a code. The list is left without a
        // choice and shows the amount's text.
        const int code = PriceEditorCode(e, cell.LRow);
        ValueEdit->setCurrentIndex(code);
        if (code < 0)
            ValueEdit->setEditText(text);
        rememberedIndex_ = ValueEdit->currentIndex();
        break;
    }
    }
    QRect place = box;
    // For example, a 120x24 year cell puts a 24x24 options button at its right edge and narrows
    // the editor to 96. The popup opens under the cell, moved left if it would pass the cell
    // area's right edge.
    if (cell.LRow == PriceKindYear) {
        // The year options button sits at the cell's right edge.
        YearOptions->setGeometry(box.right() - box.height() + 1, box.top(), box.height(), box.height());
        YearOptions->show();
        YearOptions->raise();
        place.setWidth(box.width() - box.height());
        int x = box.left();
        if (x + YearOptionsPopup->width() > PriceLayout->width())
            x = PriceLayout->width() - YearOptionsPopup->width();
        YearOptionsPopup->move(x, box.bottom() + 1);
    }
    editor->setGeometry(place);
    auto *combo = qobject_cast<QComboBox *>(editor);
    // The text is read after the fill, so a list's text is the one it actually shows, which may
    // differ from the entry's text.
    remembered_ = combo ? combo->currentText() : static_cast<QLineEdit *>(editor)->text();
    editor->show();
    editor->raise();
    editor->setFocus();
    // The cursor goes to the end with nothing selected, so typing adds to the old text instead of
    // replacing it.
    if (auto *le = combo ? combo->lineEdit() : static_cast<QLineEdit *>(editor)) {
        le->deselect();
        le->end(false);
    }
    openEditor_ = editor;
}

// Stores the open editor's text into its entry, hides the editor and redraws. When the text is
// refused, it shows the reason. deferRefusal puts the message after the current event, for calls
// made while the focus is moving. If the entry no longer exists, nothing is stored, but the editor
// is still closed.
void TPriceGridView::CommitEditor(bool deferRefusal)
{
    if (!openEditor_ || committing_)
        return;
    // Hiding the editor moves the focus, and its FocusOut would call back here through
    // EditorLostFocus. The flag stops that second commit.
    committing_ = true;
    tPriceInfo *e = FindPriceByIdentity(s_, openEntry_);
    const int kind = openKind_;
    QString error;
    if (e) {
        auto *combo = qobject_cast<QComboBox *>(openEditor_);
        const QString text = combo ? combo->currentText() : static_cast<QLineEdit *>(openEditor_)->text();
        if (openEditor_ == ValueEdit) {
            // A value code is stored the moment it is chosen, in ChooseCode, so only typed amounts
            // are stored here. They apply to the whole drag range when one exists. Text equal to
            // the opening text is not parsed again.
            if (ValueEdit->currentIndex() < 0 && text != remembered_) {
                const auto amount = ParseAmount(text, LocaleNumberSeps());
                if (amount.Value)
                    ApplyValueAmount(s_, History, ValueRangeFor(openCol_, kind), *amount.Value);
                else
                    error = amount.Error;
            }
        } else if (openEditor_ != MetalEdit && text != remembered_) {
            SetPriceHeaderText(s_, History, *e, kind, text, LocaleNumberSeps(), &error);
            // A new graded-by name joins the list, so later entries can pick it.
            if (kind == PriceKindGM && !e->GM.isEmpty() && GMEdit->findText(e->GM) < 0)
                GMEdit->addItem(e->GM);
        }
    }
    // An edit of a grade cell ends the range it applied to.
    if (kind >= PriceKindGrade0)
        Drag.Clear();
    HideEditors();
    committing_ = false;
    RenderPrices();
    UpdateButtons();
    if (error.isEmpty())
        return;
    if (deferRefusal)
        QTimer::singleShot(0, this, [this, error] { Refuse(error); });
    else
        Refuse(error);
}

// Shows the refusal through the hook when one is set, otherwise in a message box with an OK
// button.
void TPriceGridView::Refuse(const QString &message)
{
    if (Hooks.ShowRefusal)
        Hooks.ShowRefusal(message);
    else
        ShowEpicMessage(message, QStringLiteral("OK"));
}

// Gives the entries and grade slots a value edit applies to. With a drag range, its corners are
// sorted. Without one, it is the edited cell alone. For example, a drag from (3, Grade0+4) to (1,
// Grade0+1) gives entries 0 to 2 and slots 1 to 4. Columns are kept inside 1 to the entry count,
// and slots inside 0 to GradeSlots - 1.
tValueRange TPriceGridView::ValueRangeFor(int lcol, int kind) const
{
    tValueRange r;
    int c1 = lcol, c2 = lcol, k1 = kind, k2 = kind;
    if (Drag.RangeSelected()) {
        c1 = std::min(Drag.OriginX, Drag.RangeX);
        c2 = std::max(Drag.OriginX, Drag.RangeX);
        k1 = std::min(Drag.OriginY, Drag.RangeY);
        k2 = std::max(Drag.OriginY, Drag.RangeY);
    }
    const int count = static_cast<int>(s_.CurrPriceList.size());
    for (int c = std::max(1, c1); c <= std::min(c2, count); ++c)
        r.Entries.push_back(s_.CurrPriceList[static_cast<size_t>(c - 1)]);
    r.SlotLo = std::clamp(k1 - PriceKindGrade0, 0, GradeSlots - 1);
    r.SlotHi = std::clamp(k2 - PriceKindGrade0, 0, GradeSlots - 1);
    r.EditedSlot = std::clamp(kind - PriceKindGrade0, 0, GradeSlots - 1);
    return r;
}

// Stores a chosen value code at once for the cell or range. It ignores a cleared choice,
// re-choosing the code already stored, choices while another editor is open, and an entry that no
// longer exists.
void TPriceGridView::ChooseCode(int index)
{
    if (openEditor_ != ValueEdit || index < 0 || index == rememberedIndex_)
        return;
    if (!FindPriceByIdentity(s_, openEntry_))
        return;
    {
        const QSignalBlocker block(ValueEdit);
        ValueEdit->setCurrentIndex(index);
    }
    // List index i is code i + 1.
    ApplyValueCode(s_, History, ValueRangeFor(openCol_, openKind_), index + 1);
    rememberedIndex_ = index;
    // The remembered text and index move to the stored code, so a later commit does not store it
    // again and Restore goes back to it, not to the opening value.
    remembered_ = ValueEdit->currentText();
    RenderPrices();
    UpdateButtons();
}

// Moves the open editor up or down by step rows in the selected column, wrapping from the last
// screen row to the first and back. A step of 0 reopens it on the current row. Releasing on the
// new cell stores the old edit and opens the new one.
void TPriceGridView::MovePriceEditRow(int step)
{
    if (geo_.RowsNeeded < 1)
        return;
    int r = PriceSelectedRow + step;
    if (r >= geo_.RowsNeeded)
        r = 0;
    if (r < 0)
        r = geo_.RowsNeeded - 1;
    ReleaseCell(PriceSelectedCol, r);
    Drag.Dragging = false;
}

// Values outside the enum fall back to the value editor.
QWidget *TPriceGridView::EditorWidget(tPriceEditor editor) const
{
    switch (editor) {
    case tPriceEditor::Data: return DataEdit;
    case tPriceEditor::Mint: return MintEdit;
    case tPriceEditor::GM: return GMEdit;
    case tPriceEditor::Mintage: return MintageEdit;
    case tPriceEditor::Metal: return MetalEdit;
    case tPriceEditor::Float: return FloatEdit;
    case tPriceEditor::Value: return ValueEdit;
    }
    return ValueEdit;
}

// Puts the editor back to the text or choice it opened with, or to the last code stored while it
// was open. Only the metal editor has to touch the entry, since its choices are stored on
// activation.
void TPriceGridView::RestoreEditor()
{
    if (openEditor_ == MetalEdit) {
        // A metal chosen from the list is stored at once: going back to the
        // metal the editor opened with puts it back in the entry as well.
        const int now = MetalEdit->currentIndex();
        {
            const QSignalBlocker block(MetalEdit);
            MetalEdit->setCurrentIndex(rememberedIndex_);
        }
        tPriceInfo *e = FindPriceByIdentity(s_, openEntry_);
        // Index -1 stands for metal 0, the same reading the activated handler uses.
        const int metal = rememberedIndex_ < 0 ? 0 : MetalEdit->itemData(rememberedIndex_).toInt();
        if (e && now != rememberedIndex_ && e->Metal != metal) {
            SetPriceMetal(s_, History, *e, metal);
            UpdateButtons();
            RenderPrices();
        }
    } else if (openEditor_ == ValueEdit) {
        const QSignalBlocker block(ValueEdit);
        ValueEdit->setCurrentIndex(rememberedIndex_);
        if (rememberedIndex_ < 0)
            ValueEdit->setEditText(remembered_);
    } else if (auto *c = qobject_cast<QComboBox *>(openEditor_)) {
        c->setEditText(remembered_);
    } else if (auto *le = qobject_cast<QLineEdit *>(openEditor_)) {
        le->setText(remembered_);
    }
}

// Stores the edit when the focus leaves the editor for good. A move into the editor's own text
// field or into the year-options popup's boxes keeps it open. So does a passing popup or window
// change.
void TPriceGridView::EditorLostFocus(Qt::FocusReason reason)
{
    if (!openEditor_ || committing_)
        return;
    // A list dropping down, a menu or another window in front takes the
    // focus only for a while: the editor stays open with what was typed.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    QWidget *now = QApplication::focusWidget();
    if (now && (now == openEditor_ || openEditor_->isAncestorOf(now) || YearOptionsPopup->isAncestorOf(now)))
        return;
    // The focus is still changing: a refusal waits until it has settled
    // rather than opening a message box inside the change.
    CommitEditor(true);
}

// Every filtered focus loss goes through EditorLostFocus and is then passed on. Keys reach
// PriceEditorKey only while an editor is open and only from that editor or its text field. The
// returned action decides whether the key is handled here (true) or left to the widget (false).
bool TPriceGridView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        EditorLostFocus(static_cast<QFocusEvent *>(event)->reason());
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress || !openEditor_)
        return QWidget::eventFilter(watched, event);
    auto *combo = qobject_cast<QComboBox *>(openEditor_);
    // An editable list takes the keys itself before its text field does;
    // the filter sits on both and whichever sees the key first decides.
    if (watched != openEditor_ && !(combo && watched == combo->lineEdit()))
        return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const QString text = combo ? combo->currentText() : static_cast<QLineEdit *>(openEditor_)->text();
    const tPriceKey key{k->key(), (k->modifiers() & Qt::ControlModifier) != 0, k->text()};
    // The last flag tells PriceEditorKey whether the value editor currently has a code chosen.
    switch (PriceEditorKey(PriceEditorFor(openKind_).Editor, openKind_, key, text, ValueEdit->currentIndex() >= 0,
                           LocaleNumberSeps())) {
    case tPriceKeyAction::Pass: return false;
    case tPriceKeyAction::Drop: return true;
    case tPriceKeyAction::NextRow: MovePriceEditRow(1); return true;
    case tPriceKeyAction::PreviousRow: MovePriceEditRow(-1); return true;
    case tPriceKeyAction::Restore: RestoreEditor(); return true;
    // Shortcut actions give the code number minus one, because ChooseCode takes a list index.
    case tPriceKeyAction::PickDashes: ChooseCode(CodeDashes - 1); return true;
    case tPriceKeyAction::PickSplit30: ChooseCode(CodeSplit0 + 3 - 1); return true;
    // The chosen code is cleared and the key passed on, so the typed character starts a fresh
    // amount in the emptied text.
    case tPriceKeyAction::ClearCodeAndType: {
        const QSignalBlocker block(ValueEdit);
        ValueEdit->setCurrentIndex(-1);
        ValueEdit->clearEditText();
        return false;
    }
    case tPriceKeyAction::SelectByInitial: {
        QStringList names;
        for (int i = 0; i < MetalEdit->count(); ++i)
            names << MetalEdit->itemText(i);
        // The first character of the key's text is read, and IndexByInitial gives -1 when no metal
        // starts with it.
        const int i = IndexByInitial(names, k->text()[0]);
        if (i >= 0) {
            MetalEdit->setCurrentIndex(i);
            // Emitted by hand because setCurrentIndex does not emit activated. That signal is what
            // stores the metal.
            Q_EMIT MetalEdit->activated(i);
        }
        return true;
    }
    }
    return true;
}

// A second click closes the popup. Otherwise the boxes are filled from the entry's date bits
// before the popup shows, so the toggles this fill causes arrive while it is still hidden and are
// ignored.
void TPriceGridView::YearOptionsClick()
{
    if (YearOptionsPopup->isVisible()) {
        YearOptionsPopup->hide();
        return;
    }
    const tPriceInfo *e = FindPriceByIdentity(s_, openEntry_);
    if (!e)
        return;
    CircaCheckBox->setChecked(e->DateBits & DateBitCirca);
    HideYearCheckBox->setChecked(e->DateBits & DateBitNoRange);
    YearOptionsPopup->show();
    YearOptionsPopup->raise();
}

// Sets or clears the box's date bit on the entry and marks the prices modified. It also flags that
// the series date range may need recomputing.
void TPriceGridView::YearFlagChanged(QCheckBox *box)
{
    if (!YearOptionsPopup->isVisible())
        return;
    tPriceInfo *e = FindPriceByIdentity(s_, openEntry_);
    if (!e)
        return;
    const uint16_t bit = box == CircaCheckBox ? DateBitCirca : DateBitNoRange;
    e->DateBits = static_cast<uint16_t>(box->isChecked() ? e->DateBits | bit : e->DateBits & ~bit);
    s_.DatesMayHaveChanged = true;
    MarkSelectedPricesModified(s_);
    // Only a change to Circa redraws the grid.
    if (box == CircaCheckBox)
        RenderPrices();
}

// ---- Commands ----

void TPriceGridView::AfterCountChange(int scrollTo)
{
    // The new layout scrolls to scrollTo when it is a valid entry. The Coins tab shows only while
    // the list has entries.
    SetupPricelistColumns(scrollTo);
    RenderPrices();
    if (Hooks.ShowCoinsTab)
        Hooks.ShowCoinsTab(!s_.CurrPriceList.empty());
    if (Hooks.ListChanged)
        Hooks.ListChanged();
}

// Adds an empty entry, or a copy of the selected one when cloning. It then opens the editor on the
// first row of the new entry's column. Cloning without a selection does nothing.
void TPriceGridView::AddPrice(bool clone)
{
    if (!s_.SelectedTreeNode)
        return;
    tPriceInfo *source = nullptr;
    if (clone) {
        // Stored first, so the copy includes text still in the editor.
        CommitEditor();
        source = SelectedEntry();
        if (!source)
            return;
    }
    const int index = AddPriceEntry(s_, History, source);
    // Row 0 is selected before the layout, so MovePriceEditRow(0) opens the first row of the
    // column that SetupPricelistColumns selects for the new entry.
    PriceSelectedRow = 0;
    AfterCountChange(index);
    MovePriceEditRow(0);
}

void TPriceGridView::DeletePrice()
{
    tPriceInfo *entry = SelectedEntry();
    if (!entry)
        return;
    // While AskingPrice is on, the user confirms each removal. Answer 1 is the first button, Yes.
    // The dialog's own check box can turn the question off for later removals.
    if (AskingPrice) {
        const uint8_t answer = ShowEpicMessage(
            QStringLiteral("This will remove the entire column, thereby deleting this variety from the price list.  "
                           "Do you wish to proceed?"),
            QStringLiteral("Yes"), QStringLiteral("No"), {}, {}, {}, {}, 2, 3, -1, -1, -1, -1, 0,
            QStringLiteral("Don't ask me to confirm this each time"), false);
        AskingPrice = !EpicDontAsk;
        if (answer != 1)
            return;
    }
    // The editor may be open on the entry being removed, so its edit is stored and closed before
    // the entry goes.
    CommitEditor();
    HideEditors();
    DeletePriceEntry(s_, History, entry);
    AfterCountChange(-1);
}

// Undoes the last stored change, after storing any open edit, so that edit is undone first. When
// the undone change belongs to another series than the one shown, the RevealSeries hook is asked
// to show it. The grid then scrolls to the changed entry and selects its row when that row is on
// screen.
void TPriceGridView::UndoPrice()
{
    CommitEditor();
    const int shown = SelectedPriceSource(s_);
    const tPriceUndone u = UndoPriceChange(s_, History);
    if (u.Done && u.CoinType != shown && Hooks.RevealSeries)
        Hooks.RevealSeries(u.CoinType);
    if (!u.Done) {
        UpdateButtons();
        return;
    }
    // The row of the undone edit, when it is in view.
    for (int i = 0; i < geo_.RowsNeeded; ++i)
        if (RowKindAt(i) == u.Row) {
            PriceSelectedRow = i;
            break;
        }
    // An undo that added or removed an entry also updates the Coins tab and the list observers.
    // Otherwise only the grid is rebuilt.
    if (u.CountChanged) {
        AfterCountChange(u.Index);
    } else {
        SetupPricelistColumns(u.Index);
        RenderPrices();
    }
}

void TPriceGridView::CopyPrices()
{
    // The status hook gets the copy's report only when it is not empty.
    const QString text = ::CopyPrices(s_, CopyPriceSeries);
    if (!text.isEmpty() && Hooks.ShowStatus)
        Hooks.ShowStatus(text);
}

// Pastes copied prices into the selected series after storing any open edit. The grid is rebuilt
// and the editor opened on the first row only when the Pricing page is showing, since otherwise
// the cell area has no useful size.
void TPriceGridView::PastePrices(bool pageActive)
{
    if (!s_.SelectedTreeNode)
        return;
    CommitEditor();
    const QString text = ::PastePrices(s_, CopyPriceSeries);
    // Unlike copying, the paste's report is shown even when empty.
    if (Hooks.ShowStatus)
        Hooks.ShowStatus(text);
    if (Hooks.ShowCoinsTab)
        Hooks.ShowCoinsTab(!s_.CurrPriceList.empty());
    if (pageActive) {
        PriceSelectedRow = 0;
        SetupPricelistColumns(-1);
        RenderPrices();
        if (!s_.CurrPriceList.empty())
            MovePriceEditRow(0);
    }
    if (Hooks.ListChanged)
        Hooks.ListChanged();
}
