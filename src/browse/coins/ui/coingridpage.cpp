/*
 * Builds and drives the Coins page: a fixed-width settings column (four view boxes, the "Graded
 * by" and "Stored in" list memos, a column reset button), a centre with the hidden-items label,
 * the coin grid with its model, header and delegate, a warning panel used instead of the grid when
 * no entry is listed, and a bottom row with the sum panel. All data lives in the shared
 * tMainState; the page reads and writes it through free functions such as CoinGridSelectCell and
 * ApplyViewFilter. The syncing_ flag marks the page's own selection changes and header moves, so
 * they neither reach RowChanged nor count as the user's column edits. A one-second timer runs
 * CoinSortTick for as long as the page exists.
 */
#include "browse/coins/ui/coingridpage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/model/currproc.h"
#include "browse/shell/largefonts.h"
#include "browse/coins/coingridboxes.h"
#include "browse/coins/coingridheader.h"
#include "browse/tree/treeview.h"
#include "browse/coins/ui/coingrideditboxes.h"
#include "browse/coins/ui/coingridview.h"
#include "browse/tree/ui/treeimages.h"

namespace {

// Fixed width in pixels of the settings column on the left.
constexpr int SettingWidth = 220;

// Makes a label with an object name, so it can be found by that name.
QLabel *NamedLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

TCoinGridPage::TCoinGridPage(tMainState &state, QWidget *parent) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("CoinGridPage"));
    // The columns must exist before Build, because the model made there and the
    // ApplyColumnsToHeader call at its end both read columns_; there is one extra column per
    // user-defined field.
    columns_.Setup(static_cast<int>(state_.UDFlist.size()));
    Build();
    ConnectGrid();
    // With the page as the context object, this connection ends when the page is destroyed.
    QObject::connect(state_.Events.get(), &tStateEvents::RefreshCoinGrid, this, [this] { RefreshCoinGrid(); });

    RefineTimer = new QTimer(this);
    RefineTimer->setObjectName(QStringLiteral("RefineTimer"));
    // Ticks every 1000 ms; each tick calls HousekeepingTick.
    RefineTimer->setInterval(1000);
    connect(RefineTimer, &QTimer::timeout, this, &TCoinGridPage::HousekeepingTick);
    RefineTimer->start();
}

// The connection goes with the page (its context object).
TCoinGridPage::~TCoinGridPage() = default;

// ---- Building ----

void TCoinGridPage::Build()
{
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    BuildSettingContent();
    root->addWidget(SettingContent);

    centre_ = new QVBoxLayout;
    centre_->setContentsMargins(4, 4, 4, 4);
    centre_->setSpacing(4);
    // Hidden until ShowHidden is given a count whose text is not empty.
    View2Label = NamedLabel("View2Label", QString(), this);
    View2Label->hide();
    centre_->addWidget(View2Label);

    CoinGrid = new TCoinGridView(this);
    CoinGrid->setObjectName(QStringLiteral("CoinGrid"));
    model_ = new TCoinGridModel(state_, columns_, this);
    header_ = new TCoinGridHeader(state_, CoinGrid);
    delegate_ = new TCoinGridDelegate(state_, this);
    CoinGrid->setHorizontalHeader(header_);
    CoinGrid->setModel(model_);
    CoinGrid->setItemDelegate(delegate_);
    // The grid and the warning panel both take the spare height with stretch 1; PrepCoinsPage
    // makes only one of them visible at a time.
    centre_->addWidget(CoinGrid, 1);

    WarningPanelCoins = new QWidget(this);
    WarningPanelCoins->setObjectName(QStringLiteral("WarningPanelCoins"));
    auto *wl = new QVBoxLayout(WarningPanelCoins);
    WarningLabelCoins = NamedLabel("WarningLabelCoins", QString(), WarningPanelCoins);
    WarningLabelCoins->setAlignment(Qt::AlignCenter);
    WarningLabelCoins->setWordWrap(true);
    // Plain text, so the warning is never read as rich text.
    WarningLabelCoins->setTextFormat(Qt::PlainText);
    QFont f = WarningLabelCoins->font();
    f.setPixelSize(18);
    WarningLabelCoins->setFont(f);
    wl->addWidget(WarningLabelCoins);
    WarningPanelCoins->hide();
    centre_->addWidget(WarningPanelCoins, 1);

    bottom_ = new QHBoxLayout;
    bottom_->addStretch(1);
    BuildSumPanel();
    bottom_->addWidget(SumPanel);
    centre_->addLayout(bottom_);
    root->addLayout(centre_, 1);
    // Runs after the model is set, so the header has sections to move and size.
    ApplyColumnsToHeader();
}

void TCoinGridPage::SetEditor(QWidget *editor, QWidget *buttons)
{
    // The editor goes above View2Label; the buttons go left of the stretch, which keeps the sum
    // panel at the right edge.
    centre_->insertWidget(0, editor);
    bottom_->insertWidget(0, buttons);
}

void TCoinGridPage::BuildSettingContent()
{
    SettingContent = new QWidget(this);
    SettingContent->setObjectName(QStringLiteral("SettingContent"));
    SettingContent->setFixedWidth(SettingWidth);
    auto *l = new QVBoxLayout(SettingContent);
    // The order of this table gives the Tag values 0 to 3, which ViewHaveCheckBoxChange maps to
    // the flags in the same order.
    const struct {
        QCheckBox **box;
        const char *name;
        const char *caption;
        bool on;
    } views[] = {
        {&ViewHaveCheckBox, "ViewHaveCheckBox", "View \"Have\" entries", state_.ViewHave},
        {&ViewNeedCheckBox, "ViewNeedCheckBox", "View \"Need\" entries", state_.ViewNeed},
        {&ViewSellCheckBox, "ViewSellCheckBox", "View \"Sell\" entries", state_.ViewSell},
        {&ViewSoldCheckBox, "ViewSoldCheckBox", "View \"Sold\" entries", state_.ViewSold},
    };
    int tag = 0;
    for (const auto &v : views) {
        auto *box = new QCheckBox(QLatin1String(v.caption), SettingContent);
        box->setObjectName(QLatin1String(v.name));
        box->setProperty("Tag", tag++);
        box->setChecked(v.on);
        // All four boxes share one handler, which tells them apart by their Tag.
        connect(box, &QCheckBox::toggled, this, [this, box] { ViewHaveCheckBoxChange(box); });
        *v.box = box;
        l->addWidget(box);
    }
    l->addWidget(new QLabel(QStringLiteral("\"Graded by\" values"), SettingContent));
    GradedByMemo = new TListMemo(GradedByMemoLength, SettingContent);
    GradedByMemo->setObjectName(QStringLiteral("GradedByMemo"));
    l->addWidget(GradedByMemo);
    l->addWidget(new QLabel(QStringLiteral("\"Stored in\" values"), SettingContent));
    StoredInMemo = new TListMemo(StoredInMemoLength, SettingContent);
    StoredInMemo->setObjectName(QStringLiteral("StoredInMemo"));
    l->addWidget(StoredInMemo);
    ResetColumnsButton = new QPushButton(QStringLiteral("Reset table columns"), SettingContent);
    ResetColumnsButton->setObjectName(QStringLiteral("ResetColumnsButton"));
    connect(ResetColumnsButton, &QPushButton::clicked, this, &TCoinGridPage::ResetColumnsButtonBtnClick);
    l->addWidget(ResetColumnsButton);
    l->addStretch(1);
    // When a memo is left, its lines replace the state's list; TakeListMemo does nothing if they
    // are unchanged.
    connect(GradedByMemo, &TListMemo::Left, this,
            [this] { TakeListMemo(GradedByMemo, state_.GradedByBoxItems); });
    connect(StoredInMemo, &TListMemo::Left, this, [this] { TakeListMemo(StoredInMemo, state_.StoredBoxItems); });
    // The memos start with the state's current lists.
    FillListMemos();
}

void TCoinGridPage::BuildSumPanel()
{
    SumPanel = new QWidget(this);
    SumPanel->setObjectName(QStringLiteral("SumPanel"));
    auto *l = new QHBoxLayout(SumPanel);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(14);
    // Each pair is a label member and its object name; all labels start empty and only
    // UpdateSelectionSummary fills them.
    for (auto [label, name] : {std::pair{&SelectedSumLabel, "Label78"}, {&HaveSumLabel, "Label81"}, {&NeedSumLabel, "Label82"},
                               {&SellSumLabel, "Label83"}, {&SoldSumLabel, "Label84"}, {&PriceSumLabel, "Label79"},
                               {&ValueSumLabel, "Label80"}, {&MetalNameLabel, "Label85"}, {&MetalAmountLabel, "Label93"}}) {
        *label = NamedLabel(name, QString(), SumPanel);
        l->addWidget(*label);
    }
    // Stays hidden until a summary reports Visible.
    SumPanel->hide();
}

void TCoinGridPage::ConnectGrid()
{
    connect(CoinGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Current-row changes made while syncing_ is set (ShowCurrentRow, HeaderClicked)
                // come from the page itself and must not call RowChanged again.
                if (!syncing_)
                    RowChanged(current.row());
            });
    connect(CoinGrid, &TCoinGridView::RowClicked, this, &TCoinGridPage::RowClicked);
    connect(header_, &QHeaderView::sectionClicked, this, &TCoinGridPage::HeaderClicked);
    connect(header_, &QHeaderView::sectionMoved, this, &TCoinGridPage::ColumnMoved);
    connect(header_, &QHeaderView::sectionResized, this, &TCoinGridPage::ColumnResized);
}

// ---- The list ----

void TCoinGridPage::PrepCoinsPage()
{
    CurrProcGuard guard(8300);
    // The view flags may have been switched on elsewhere (by an edit or a
    // new entry); the boxes show them as they are now.
    for (auto [box, on] : {std::pair{ViewHaveCheckBox, state_.ViewHave}, {ViewNeedCheckBox, state_.ViewNeed},
                           {ViewSellCheckBox, state_.ViewSell}, {ViewSoldCheckBox, state_.ViewSold}}) {
        // Blocked, so setting the box does not call ViewHaveCheckBoxChange, which would run
        // PrepCoinsPage again.
        const QSignalBlocker block(box);
        box->setChecked(on);
    }
    // nullptr: the filter is not made to keep any particular entry.
    ApplyViewFilter(nullptr);
    const bool filled = !state_.CurrCoinList.empty();
    // The text breaks its lines with carriage returns, which a label shows
    // as nothing.
    WarningLabelCoins->setText(WarningPanelCoinsText(state_).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    CoinGrid->setVisible(filled);
    WarningPanelCoins->setVisible(!filled);
    if (filled) {
        // Scrolls so the current row is visible after the refill.
        ShowCurrentRow(true);
        CoinGrid->raise();
    } else {
        // No entry is current: the editor rests, showing none.
        Q_EMIT state_.Events->FillCoinEditor();
    }
    // Sent whether or not any entry is listed; the argument tells which.
    Q_EMIT CoinsPagePrepared(filled);
    UpdateSelectionSummary();
}

void TCoinGridPage::ToFirstRow()
{
    // With no entries, or with row 0 already current, nothing changes and RowShown is not emitted.
    if (state_.CurrCoinList.empty() || state_.CoinGridRow == 0)
        return;
    RowChanged(0);
    ShowCurrentRow(true);
}

void TCoinGridPage::ApplyViewFilter(tCoinInfo *ForceCoin)
{
    const int row = state_.CoinGridRow;
    // The entry at the current row is recorded by pointer, so the check below can tell whether the
    // row now holds a different entry.
    const tCoinInfo *before =
        row >= 0 && row < static_cast<int>(state_.CurrCoinList.size()) ? state_.CurrCoinList[row] : nullptr;
    ShowHidden(::ApplyViewFilter(state_, ForceCoin));
    model_->Reload();
    ApplyColumnsToHeader();
    // "Mint" reads "Bank" for paper money: the series may have changed.
    header_->viewport()->update();
    ShowCurrentRow(false);
    // The same row may now hold another entry: the editor follows it.
    const int now = state_.CoinGridRow;
    // Example: row 3 held entry A; the filter hides rows above it, so row 3 now holds B, and
    // RowChanged(3) makes the editor show B. When no row is current (now is -1), nothing follows.
    if (now >= 0 && state_.CurrCoinList[now] != before)
        RowChanged(now);
}

void TCoinGridPage::SortFolderCoins()
{
    const int row = state_.CoinGridRow;
    // Recorded by pointer and selected again after sorting, so the same entry stays current even
    // though its row number changes.
    tCoinInfo *current =
        row >= 0 && row < static_cast<int>(state_.CurrCoinList.size()) ? state_.CurrCoinList[row] : nullptr;
    ::SortFolderCoins(state_);
    ::SelectCoin(state_, current);
    model_->Repaint();
    ShowCurrentRow(false);
}

void TCoinGridPage::SelectCoin(tCoinInfo *coin)
{
    // A negative result means the entry is not listed; the grid and the editor stay as they were.
    if (::SelectCoin(state_, coin) < 0)
        return;
    ShowCurrentRow(true);
    RowChanged(state_.CoinGridRow);
}

void TCoinGridPage::RefreshCoinGrid()
{
    // The view's headers still count the rows and columns it was last told of.
    if (CoinGrid->verticalHeader()->count() != model_->rowCount() ||
        header_->count() != model_->columnCount()) {
        model_->Reload();
        ApplyColumnsToHeader();
    } else {
        model_->Repaint();
    }
    header_->viewport()->update();
    ShowCurrentRow(false);
}

void TCoinGridPage::ShowHidden(int hidden)
{
    const QString text = HiddenItemsText(hidden);
    View2Label->setText(text);
    View2Label->setVisible(!text.isEmpty());
}

void TCoinGridPage::ShowCurrentRow(bool scroll)
{
    // syncing_ is set for this scope and returns to its previous value on exit, so the selection
    // changes below do not reach RowChanged.
    const QScopedValueRollback<bool> sync(syncing_, true);
    const int row = state_.CoinGridRow;
    if (row >= 0 && row < model_->rowCount()) {
        if (scroll)
            CoinGrid->verticalScrollBar()->setValue(SelectCoinTopRow(row, CoinGrid->VisibleRows()));
        // Keeps the current column; with no current index (column -1) the first column is used.
        const int column = std::max(0, CoinGrid->currentIndex().column());
        const QModelIndex index = model_->index(row, column);
        // The columns stay where the user scrolled them: only the row is
        // brought into view.
        QScrollBar *across = CoinGrid->horizontalScrollBar();
        // scrollTo may also scroll sideways; the horizontal position is saved here and restored
        // after the call.
        const int x = across->value();
        CoinGrid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
        CoinGrid->scrollTo(index, QAbstractItemView::EnsureVisible);
        across->setValue(x);
    } else {
        // If no row is current, or the row is out of range, the selection is cleared.
        CoinGrid->selectionModel()->clear();
    }
    CoinGrid->viewport()->update();
}

// ---- Rows and clicks ----

void TCoinGridPage::RowChanged(int row)
{
    // If CoinGridSelectCell refuses the row, the summary, view and RowShown all stay untouched.
    if (!CoinGridSelectCell(state_, row))
        return;
    UpdateSelectionSummary();
    CoinGrid->viewport()->update();
    Q_EMIT RowShown(row);
}

void TCoinGridPage::RowClicked(int row, Qt::KeyboardModifiers modifiers)
{
    // Ctrl and Shift are passed on as two flags for adding to or extending the selection.
    CoinGridCellClick(state_, row, modifiers & Qt::ControlModifier, modifiers & Qt::ShiftModifier);
    CoinGrid->viewport()->update();
    UpdateSelectionSummary();
}

void TCoinGridPage::HeaderClicked(int logicalIndex)
{
    // With no entries, header clicks are ignored.
    if (state_.CurrCoinList.empty())
        return;
    const QModelIndex cur = CoinGrid->currentIndex();
    if (cur.isValid()) {
        const QScopedValueRollback<bool> sync(syncing_, true);
        // NoUpdate moves the current index to the clicked column without changing the selection;
        // syncing_ keeps this from being handled as a row change.
        CoinGrid->selectionModel()->setCurrentIndex(model_->index(cur.row(), logicalIndex),
                                                    QItemSelectionModel::NoUpdate);
    }
    // Cells are repainted only when the click changed something.
    if (CoinGridHeaderClick(state_, logicalIndex))
        model_->Repaint();
    header_->viewport()->update();
    // The entry that was current stays current; the editor already shows it.
    ShowCurrentRow(true);
}

void TCoinGridPage::UpdateSelectionSummary()
{
    const tSelectionSummary sum = ::UpdateSelectionSummary(state_);
    SumPanel->setVisible(sum.Visible);
    // If a thumbnail panel exists, it and the sum panel take turns: one is shown while the other
    // is hidden.
    if (ThumbnailPanel)
        ThumbnailPanel->setVisible(!sum.Visible);
    if (!sum.Visible)
        return;
    SelectedSumLabel->setText(sum.Selected);
    PriceSumLabel->setText(sum.Price);
    ValueSumLabel->setText(sum.Value);
    HaveSumLabel->setText(sum.Have);
    NeedSumLabel->setText(sum.Need);
    SellSumLabel->setText(sum.Sell);
    SoldSumLabel->setText(sum.Sold);
    MetalNameLabel->setText(sum.MetalName);
    MetalAmountLabel->setText(sum.MetalAmount);
    // The metal labels are shown or hidden on their own, even while the rest of the summary is
    // visible.
    MetalNameLabel->setVisible(sum.MetalVisible);
    MetalAmountLabel->setVisible(sum.MetalVisible);
}

void TCoinGridPage::HousekeepingTick()
{
    CoinSortTick(state_);
}

// ---- Columns ----

void TCoinGridPage::ApplyColumnsToHeader()
{
    // The page's own moves are no user's moves: they mark nothing modified,
    // also when one of them fails half-way.
    const QScopedValueRollback<bool> sync(syncing_, true);
    for (int p = 0; p < columns_.Count(); ++p) {
        const tGridColumn &c = columns_.Columns[p];
        // A column that the header does not yet have a section for is skipped.
        if (c.OriginalIndex >= header_->count())
            continue;
        // Example: the column with OriginalIndex 5 belongs at position 2 but is shown at visual 4,
        // so moveSection(4, 2) puts it there; its width is then set by its logical index 5.
        const int visual = header_->visualIndex(c.OriginalIndex);
        if (visual != p)
            header_->moveSection(visual, p);
        header_->resizeSection(c.OriginalIndex, static_cast<int>(c.Width));
    }
}

void TCoinGridPage::ColumnMoved(int, int oldVisual, int newVisual)
{
    if (syncing_)
        return;
    // Changes the stored order only for moves the user made.
    columns_.Move(oldVisual, newVisual);
    // The column order is part of the collection.
    state_.DataModified = true;
    Q_EMIT state_.Events->SetMainCaption();
}

void TCoinGridPage::ColumnResized(int logicalIndex, int, int newSize)
{
    if (syncing_)
        return;
    // A logical index with no stored column (p is -1) is ignored; a width change, unlike a move,
    // does not mark the collection modified.
    const int p = columns_.PositionOf(logicalIndex);
    if (p >= 0)
        columns_.Columns[p].Width = newSize;
}

void TCoinGridPage::SetupCoinGridCols()
{
    // Sets the columns up again for the current number of user fields, then reloads the grid and
    // header to match.
    columns_.Setup(static_cast<int>(state_.UDFlist.size()));
    model_->Reload();
    ApplyColumnsToHeader();
    ShowCurrentRow(false);
}

QString TCoinGridPage::PackColumnData() const
{
    return columns_.Pack();
}

void TCoinGridPage::UnpackColumnData(const QString &Instr)
{
    columns_.Unpack(Instr);
    ApplyColumnsToHeader();
}

void TCoinGridPage::ResetCoinGridColumnWidths()
{
    columns_.ResetOldFileWidths();
    ApplyColumnsToHeader();
}

void TCoinGridPage::ResetColumnsButtonBtnClick()
{
    // The order before the reset, kept so the loop below can tell whether the reset moved
    // anything.
    std::vector<int> before;
    for (const tGridColumn &c : columns_.Columns)
        before.push_back(c.OriginalIndex);
    columns_.Reset();
    ApplyColumnsToHeader();
    // Putting moved columns back is a move like any other: the collection
    // keeps its layout.
    for (int p = 0; p < columns_.Count(); ++p) {
        // The first position that differs marks the collection modified once, then the loop stops.
        if (before[p] != columns_.Columns[p].OriginalIndex) {
            state_.DataModified = true;
            Q_EMIT state_.Events->SetMainCaption();
            break;
        }
    }
}

void TCoinGridPage::SetLargeFonts(bool large)
{
    const tLargeFontSizes z = LargeFontSizes(large);
    delegate_->FontSize = z.GridFont;
    delegate_->Bold = z.GridBold;
    CoinGrid->verticalHeader()->setDefaultSectionSize(z.GridRowHeight);
    // Each of the header's two sizes comes from its own constant rather than from the grid sizes.
    header_->FontSize = large ? LargeHeaderFontSize : HeaderFontSize;
    header_->updateGeometry();
    header_->viewport()->update();
    CoinGrid->viewport()->update();
}

// ---- The suggestion lists ----

void TCoinGridPage::FillListMemos()
{
    GradedByMemo->SetItems(state_.GradedByBoxItems);
    StoredInMemo->SetItems(state_.StoredBoxItems);
}

void TCoinGridPage::TakeListMemo(TListMemo *memo, QStringList &items)
{
    const QStringList lines = memo->Items();
    // If the lines are unchanged, nothing is marked modified and no signal is sent.
    if (lines == items)
        return;
    items = lines;
    // The lists are part of the collection file.
    state_.DataModified = true;
    Q_EMIT state_.Events->SetMainCaption();
    // Lets whatever shows these suggestion lists show them again.
    Q_EMIT PickListsChanged();
}

void TCoinGridPage::ViewHaveCheckBoxChange(QCheckBox *sender)
{
    CurrProcGuard guard(29600);
    bool *flags[] = {&state_.ViewHave, &state_.ViewNeed, &state_.ViewSell, &state_.ViewSold};
    const int tag = sender->property("Tag").toInt();
    // A Tag outside 0 to 3 is ignored.
    if (tag < 0 || tag > 3)
        return;
    *flags[tag] = sender->isChecked();
    // The whole page is prepared again: the view filter, the grid or warning, the current row and
    // the summary.
    PrepCoinsPage();
}
