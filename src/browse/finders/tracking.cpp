/*
 * Finds, shows and moves collection entries through the main state and the tNavigationSteps
 * callbacks. An entry belongs to a series by its CoinType number and sits in the tree under its
 * Folder node; moving an entry changes both. The tracked mark is User1: it is set or cleared
 * across a subtree's series, the next tracked entry is looked up by walking the tree in pre-order
 * from the selected node, and tracked entries can be moved to the selected series after a
 * confirmation. Item numbers (Inventory) give a stepping order from LastItemNumberAccessed. Every
 * change to marks or placement goes through MarkCollectionModified, so the caption and save menu
 * show unsaved changes.
 */
#include "browse/finders/tracking.h"
#include "core/model/currproc.h"

#include <algorithm>
#include <limits>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/collection/coinentries.h"
#include "core/program/epicmessage.h"
#include "core/model/seriestree.h"
#include "browse/shell/pageswitch.h"

namespace {

// Only selects and signals; it does not reveal the node or redraw the tree.
void Select(tMainState &s, tnodeinfo *node)
{
    s.SelectedTreeNode = node;
    Q_EMIT s.Events->SeriesSelected();
}

// The series numbers of a subtree: entries belong to a series by number.
std::unordered_set<int32_t> SubtreeTypes(tnodeinfo *top)
{
    std::unordered_set<int32_t> types;
    // Includes top itself, so marking a single series with no children still matches its own
    // entries.
    ForEachNode(top, [&](const tnodeinfo *n) { types.insert(n->CoinType); });
    return types;
}

int SetMarks(tMainState &s, tnodeinfo *top, bool track, bool binOnly)
{
    // Returns the number of entries whose mark actually changed. Entries already in the wanted
    // state are skipped; for example, three entries with one already tracked give 2. Only a
    // non-zero count marks the collection modified and refreshes the grid.
    if (!top || s.CoinList.empty())
        return 0;
    const std::unordered_set<int32_t> types = SubtreeTypes(top);
    int changed = 0;
    for (const auto &c : s.CoinList) {
        if (!types.count(c->CoinType) || (binOnly && !c->InBin) || c->User1 == track)
            continue;
        c->User1 = track;
        ++changed;
    }
    if (changed > 0) {
        MarkCollectionModified(s);
        Q_EMIT s.Events->RefreshCoinGrid();
    }
    return changed;
}

} // namespace

// ---- Showing what was found ----

void ShowFoundSeries(tMainState &s, tnodeinfo *node, tNavigationSteps &nav)
{
    if (!node)
        return;
    // Always switches to the series page, unlike ShowCatalogSeries, which keeps the current page
    // and refreshes pricing only when that page is active.
    nav.BigImageDown();
    nav.ShowPage(int(PageSeries));
    s.SelectedTreeNode = node;
    nav.MakeTreeNodeVisible(node);
    Q_EMIT s.Events->SeriesSelected();
    nav.RenderTree();
}

void ShowCatalogSeries(tMainState &s, tnodeinfo *node, tNavigationSteps &nav)
{
    if (!node)
        return;
    nav.BigImageDown();
    s.SelectedTreeNode = node;
    nav.MakeTreeNodeVisible(node);
    Q_EMIT s.Events->SeriesSelected();
    nav.RenderTree();
    if (nav.ActivePage() == PagePricing)
        nav.RefreshPricing();
}

void ShowCoinEntry(tMainState &s, tCoinInfo *coin, tNavigationSteps &nav)
{
    // An entry without a Folder has no node to select, so nothing is shown.
    if (!coin || !coin->Folder)
        return;
    if (nav.ActivePage() == PageImages)
        nav.ShowPage(int(PageCoins));
    // The previous and next item commands step on from this entry's number.
    s.LastItemNumberAccessed = coin->Inventory;
    s.SelectedTreeNode = coin->Folder;
    nav.MakeTreeNodeVisible(coin->Folder);
    Q_EMIT s.Events->SeriesSelected();
    nav.AddRecent();
    nav.BuildDateMintBoxList(false);
    nav.RenderTree();
    nav.ShowPage(int(PageCoins));
    // The entry asked for is shown even when the view filter hides its
    // kind; otherwise the grid would stay on another entry without a word.
    nav.ApplyViewFilter(coin);
    nav.SortFolderCoins();
    // The entry is searched for in the current list after filtering and sorting. If it is not
    // there, the grid row stays unchanged.
    const auto it = std::find(s.CurrCoinList.begin(), s.CurrCoinList.end(), coin);
    if (it == s.CurrCoinList.end())
        return;
    const int row = static_cast<int>(it - s.CurrCoinList.begin());
    nav.SetCoinGridRow(row);
}

// ---- Tracking marks ----

void MarkCollectionModified(tMainState &s)
{
    s.DataModified = true;
    Q_EMIT s.Events->SetMainCaption();
    Q_EMIT s.Events->SetSaveMenuVisibility();
}

int SetTrackInSeries(tMainState &s, tnodeinfo *top, bool track)
{
    CurrProcGuard guard(29200);
    return SetMarks(s, top, track, false);
}

int TrackBinCoinsInSeries(tMainState &s, tnodeinfo *top)
{
    CurrProcGuard guard(29100);
    return SetMarks(s, top, true, true);
}

int ClearAllTracks(tMainState &s)
{
    // Counts only entries that were tracked, so clearing a collection with no marks neither marks
    // it modified nor refreshes the grid.
    int changed = 0;
    for (const auto &c : s.CoinList)
        if (c->User1) {
            c->User1 = false;
            ++changed;
        }
    if (changed > 0) {
        MarkCollectionModified(s);
        Q_EMIT s.Events->RefreshCoinGrid();
    }
    return changed;
}

// ---- Next tracked entry ----

tTrackedHit FindNextTrackedCoin(const tMainState &s, const tCoinInfo *current)
{
    // Tracked entries by series number, in CoinList order, so each series
    // is looked up once however large the collection is.
    std::unordered_map<int32_t, std::vector<size_t>> tracked;
    std::unordered_map<const tCoinInfo *, size_t> position;
    // Indices are pushed in increasing order, so each series' vector is sorted and lower_bound can
    // search it. position ends up with at most the current entry.
    for (size_t i = 0; i < s.CoinList.size(); ++i) {
        const tCoinInfo *c = s.CoinList[i].get();
        if (c->User1)
            tracked[c->CoinType].push_back(i);
        if (c == current)
            position[c] = i;
    }
    if (tracked.empty())
        return {};
    const std::vector<tnodeinfo *> nodes = PreOrder(s.EntireCollection.get());
    const auto curIt = std::find(nodes.begin(), nodes.end(), s.SelectedTreeNode);
    // If the selected node is not in the tree, the walk starts at the root.
    const size_t cur = curIt == nodes.end() ? 0 : static_cast<size_t>(curIt - nodes.begin());
    size_t after = 0;  // first CoinList position scanned on the first visit
    // The first visit starts after the current entry only when a current entry is given, the
    // current list is not empty, and the entry is in CoinList; otherwise it starts at 0.
    if (current && !s.CurrCoinList.empty() && position.count(current))
        after = position[current] + 1;
    // Runs nodes.size() + 1 steps, so the starting node is visited twice: first from after, and
    // last from 0. For example, with 4 nodes and cur 2 the walk is 2, 3, 0, 1, 2, which wraps
    // round to tracked entries earlier in the same series.
    for (size_t step = 0; step <= nodes.size(); ++step) {
        tnodeinfo *node = nodes[(cur + step) % nodes.size()];
        const auto it = tracked.find(node->CoinType);
        if (it == tracked.end())
            continue;
        const size_t from = step == 0 ? after : 0;
        const auto hit = std::lower_bound(it->second.begin(), it->second.end(), from);
        if (hit != it->second.end())
            return {node, s.CoinList[*hit].get()};
    }
    return {};
}

void Findnexttrackedcoin1Click(tMainState &s, const tCoinInfo *current, tNavigationSteps &nav)
{
    const tTrackedHit hit = FindNextTrackedCoin(s, current);
    // A missing hit means that no entry is tracked, or that no tracked entry's series has a node
    // in the tree.
    if (!hit.Coin) {
        ShowEpicMessage(NoTrackedCoinsText, QStringLiteral("OK"), {}, {}, {}, {}, {}, 2);
        return;
    }
    Select(s, hit.Series);
    nav.BuildDateMintBoxList(false);
    nav.ShowPage(int(PageCoins));
    // Forced into view, as the item finder does: a hidden tracked entry
    // could not be selected, and the next step would start from the wrong
    // row.
    nav.ApplyViewFilter(hit.Coin);
    nav.SortFolderCoins();
    nav.SelectCoin(hit.Coin);
}

// ---- Item numbers ----

tCoinInfo *ItemNeighbour(const tMainState &s, int32_t last, bool next)
{
    tCoinInfo *best = nullptr;
    for (const auto &c : s.CoinList) {
        // next picks the smallest number above last, otherwise the largest below it. For example,
        // with numbers 3, 7 and 9 and last 8, next gives 9 and previous gives 7; with last 7, they
        // give 9 and 3.
        if (next ? c->Inventory <= last : c->Inventory >= last)
            continue;
        // Strictly better only, so the first of equal numbers wins.
        if (!best || (next ? c->Inventory < best->Inventory : c->Inventory > best->Inventory))
            best = c.get();
    }
    return best;
}

void PreviousItem1Click(tMainState &s, bool next, tNavigationSteps &nav)
{
    tCoinInfo *coin = ItemNeighbour(s, s.LastItemNumberAccessed, next);
    // At either end of the numbers there is no neighbour, and nothing changes.
    if (!coin || !coin->Folder)
        return;
    ShowCoinEntry(s, coin, nav);
}

tCoinInfo *FindItemNumber(const tMainState &s, int32_t number)
{
    // Returns the first entry with the number, or null, scanning the whole list.
    for (const auto &c : s.CoinList)
        if (c->Inventory == number)
            return c.get();
    return nullptr;
}

tItemRange ItemNumberRange(const tMainState &s)
{
    tItemRange r;
    for (const auto &c : s.CoinList) {
        // The first entry seeds both ends, and later entries only widen them.
        if (r.Empty) {
            r = {false, c->Inventory, c->Inventory};
            continue;
        }
        r.Min = std::min(r.Min, c->Inventory);
        r.Max = std::max(r.Max, c->Inventory);
    }
    return r;
}

QString ItemRangeText(const tItemRange &range)
{
    if (range.Empty)
        return QStringLiteral("(Current collection is empty)");
    return QStringLiteral("(Range: %1 to %2)").arg(range.Min).arg(range.Max);
}

// ---- Moving tracked entries ----

tTrackedMove CollectTrackedToMove(const tMainState &s, const tnodeinfo *target)
{
    tTrackedMove move;
    if (!target)
        return move;
    std::set<int32_t> series;
    for (const auto &c : s.CoinList) {
        // Tracked entries already in the target's series are left out, so they are neither counted
        // nor moved. For example, tracked entries in series 5, 5 and 8 with target 8 give 2
        // entries from 1 series.
        if (!c->User1 || c->CoinType == target->CoinType)
            continue;
        move.Coins.push_back(c.get());
        series.insert(c->CoinType);
    }
    move.SeriesCount = static_cast<int>(series.size());
    return move;
}

QString MoveTrackedQuestion(int coins, int series)
{
    // The wording (singular or plural) follows the entry count only, so 1 entry always reads "in 1
    // series".
    QString first = coins == 1
                        ? QStringLiteral("There is 1 coin in %1 series that is").arg(series)
                        : QStringLiteral("There are %1 coins in %2 series that are").arg(coins).arg(series);
    return first + QStringLiteral(" currently tracked and will be moved.") + QStringLiteral("\r\r") +
           QStringLiteral("Please Note:") + QLatin1Char('\r') +
           QStringLiteral("Care should be used when moving coins from one series to another.  For example, if a "
                          "wheat cent (Minted 1909-1958) were moved to the Halvorn dollar series (minted 1979-1999) "
                          "then that coin entry would appear as an Halvorn dollar minted long before Halvorn dollars "
                          "were produced (a nonsensical contradiction).  This discrepancy would have to be resolved "
                          "before Orvanta could calculate a value for the coin.") +
           QLatin1Char('\r') + QStringLiteral("Are you sure?");
}

QString MoveTrackedRefusal(const tMainState &s, const tnodeinfo *target)
{
    // An entry filed under the root or a comment line would belong to no
    // series a collector can open, and no price list would value it.
    if (!target || target == s.EntireCollection.get() || !target->ParentNode)
        return QStringLiteral("Coins can't be moved to the top of the tree.  Please select the series that the "
                              "tracked coins should be moved to.");
    if (target->NodeMode & NodeModeComment)
        return QStringLiteral("The selected series is just a comment and can't hold coins.  Please select the "
                              "series that the tracked coins should be moved to.");
    // An empty string means that the target may take the entries.
    return {};
}

void MoveTrackedCoins(tMainState &s, const std::vector<tCoinInfo *> &coins, tnodeinfo *target, bool untrack)
{
    if (coins.empty() || !target)
        return;
    // Both the series number and the folder pointer change, so that number lookups and the tree
    // agree on the entry's new place.
    for (tCoinInfo *c : coins) {
        c->CoinType = target->CoinType;
        c->Folder = target;
        if (untrack)
            c->User1 = false;
    }
    MarkCollectionModified(s);
}

int Movetracked1Click(tMainState &s, tNavigationSteps &nav)
{
    CurrProcGuard guard(20600);
    tnodeinfo *target = s.SelectedTreeNode;
    const tTrackedMove move = CollectTrackedToMove(s, target);
    // The checks run in order: nothing tracked, a refused target, then the question. Each refusal
    // shows a message and returns 0.
    if (move.Coins.empty()) {
        ShowEpicMessage(QStringLiteral("There are no coins currently marked as \"Tracked\".") +
                            QStringLiteral("\r\r") +
                            QStringLiteral("To move coins to the selected series, first mark the coins that you wish "
                                           "to move by checking the box labeled \"Track\" on the \"Coins\" page."),
                        QStringLiteral("OK"), {}, {}, {}, {}, {}, 2);
        return 0;
    }
    if (const QString refusal = MoveTrackedRefusal(s, target); !refusal.isEmpty()) {
        ShowEpicMessage(refusal, QStringLiteral("OK"), {}, {}, {}, {}, {}, 2);
        return 0;
    }
    const int answer = ShowEpicMessage(MoveTrackedQuestion(static_cast<int>(move.Coins.size()), move.SeriesCount),
                                       QStringLiteral("Yes"), QStringLiteral("No"), {}, {}, {}, {}, 2, 3, -1, -1, -1,
                                       -1, 0, UntrackAfterMoveText, true);
    // Only an answer of 1, the first button, goes ahead.
    if (answer != 1)
        return 0;
    // EpicDontAsk is read after the question, which offered UntrackAfterMoveText, and decides
    // whether the moved entries lose their mark.
    MoveTrackedCoins(s, move.Coins, target, EpicDontAsk);
    Q_EMIT s.Events->PrepCoinsPage();
    nav.SortFolderCoins();
    // The grid goes back to the first row when it is elsewhere and has entries.
    if (s.CoinGridRow != 0 && !s.CurrCoinList.empty())
        nav.SetCoinGridRow(0);
    // The entries changed series, so the tree's per-node counts are recalculated before it is
    // redrawn.
    CalcNodeEntries(s);
    nav.RenderTree();
    return static_cast<int>(move.Coins.size());
}
