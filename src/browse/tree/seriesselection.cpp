/*
 * Brings every page in line with the selected series by running one fixed sequence of steps. Small
 * helpers work out each list or text from the state and the selected node. SeriesSelected stores
 * their results in tMainState or hands them to the matching tSelectionSteps step. It bumps
 * SelectionSerial on each call, so work started by StartCalcThread can check SelectionIsCurrent
 * later. The tree, when given, is refreshed last, after every page.
 */
#include "browse/tree/seriesselection.h"

#include <algorithm>
#include <cmath>

#include "core/model/currproc.h"
#include "core/model/seriestree.h"
#include "browse/tree/treeview.h"

// Look-alike letters matter here: the marks are compared with what users
// typed and what price lists hold, so every non-ASCII character is written
// as its code point.
const std::array<QStringList, 5> MintMarkLists = {
    QStringList{QStringLiteral("P"), QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("C"),
                QStringLiteral("CC"), QStringLiteral("O"), QStringLiteral("W")},
    QStringList{
        QStringLiteral("AM (a)"),                          // Latin
        QStringLiteral("BM (w)"),                          // Latin
        QStringLiteral("\u0411\u041C (sp)"),               // Cyrillic BE EM
        QStringLiteral("CM (sp)"),                         // Latin
        QStringLiteral("\u0421\u041F (sp)"),               // Cyrillic ES PE
        QStringLiteral("\u0421\u041F\u0411 (sp)"),
        QStringLiteral("\u0421\u041F\u041C (sp)"),
        QStringLiteral("\u0421\u041F\u041C\u0414 (sp)"),
        QStringLiteral("EM (e)"),                          // Latin
        QStringLiteral("\u041D\u0414 (m)"),
        QStringLiteral("\u041A\u0414 (m)"),
        QStringLiteral("KM (k)"),                          // Latin
        QStringLiteral("\u041C (m)"),
        QStringLiteral("\u041C\u0414 (m)"),
        QStringLiteral("MM (m)"),                          // Latin
        QStringLiteral("\u041C\u041C\u0414 (m)"),
        QStringLiteral("MW (w)"),                          // Latin
        QStringLiteral("\u0418M (i)"),                     // Cyrillic I, Latin M
        QStringLiteral("\u041F (l)"),
    },
    QStringList{
        QStringLiteral("B: Bombay"),
        QStringLiteral("\u2666: Bombay"),
        QStringLiteral("C: Ottawa"),
        QStringLiteral("(None) Calcutta"),
        QStringLiteral("H: Birmingham"),
        QStringLiteral("\u25C4 \u25BA: Hyderabad"),
        QStringLiteral("\u25CA: Hyderabad"),
        QStringLiteral("\u2605: Hyderabad"),
        QStringLiteral("MK: Kremnica"),
        QStringLiteral("\u2590\u2584\u258C: London"),
        QStringLiteral("M: Mumbai"),
        QStringLiteral("Mo: Mexico"),
        QStringLiteral("\u25CF: Noida"),
        QStringLiteral("MMD: Moscow"),
        QStringLiteral("\u272B: Taegu"),
    },
    QStringList{QStringLiteral("GD"), QStringLiteral("HH"), QStringLiteral("HM"), QStringLiteral("RWM")},
    QStringList{QStringLiteral("A"), QStringLiteral("AA"), QStringLiteral("B"), QStringLiteral("BB"),
                QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"),
                QStringLiteral("G"), QStringLiteral("H"), QStringLiteral("I"), QStringLiteral("K"),
                QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("N"), QStringLiteral("O"),
                QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("R"), QStringLiteral("S"),
                QStringLiteral("T"), QStringLiteral("V"), QStringLiteral("W"), QStringLiteral("X"),
                QStringLiteral("Y"), QStringLiteral("Z"), QStringLiteral("9"),
                QStringLiteral("\u03FD\u03F9")},
};

namespace {

// The series number whose price entries a series uses: its own unless it
// borrows another series' list.
int PriceSourceOf(const tnodeinfo &n)
{
    // A PriceSource of zero or below means the series uses its own entries. For example,
    // PriceSource 0 with CoinType 12 gives 12, and PriceSource 40 gives 40.
    return n.PriceSource > 0 ? n.PriceSource : n.CoinType;
}

constexpr int PaperMoneyKind = 1;
constexpr int CoinKind = 0;
// The grade loop runs up to and including this slot, so it visits all GradeSlots slots.
constexpr int LastGradeSlot = GradeSlots - 1;

} // namespace

QStringList MintMarksForBlock(int block)
{
    // Blocks 0 and 1 share the first list. Any block not listed here, such as 5, gives an empty
    // list, so the mint editor gets no items.
    switch (block) {
    case 0:
    case 1: return MintMarkLists[0];
    case 14: return MintMarkLists[1];
    case 72: return MintMarkLists[2];
    case 422: return MintMarkLists[3];
    case 8: return MintMarkLists[4];
    default: return {};
    }
}

QStringList GradeModifierItems(const std::vector<tPriceInfo *> &prices)
{
    QStringList items;
    // Each entry is dereferenced, so the list must hold no null pointers.
    for (const tPriceInfo *p : prices)
        if (!p->GM.isEmpty() && !items.contains(p->GM, Qt::CaseInsensitive))
            items.append(p->GM);
    return items;
}

bool ViewSizeVisible(const tnodeinfo &node)
{
    // Only shapes 5, 7 and 9 require Measure2 as well.
    const bool twoMeasures = node.CoinShape == 5 || node.CoinShape == 7 || node.CoinShape == 9;
    // A damaged file may hold an infinite measure; it counts as none.
    const auto measured = [](float m) { return std::isfinite(m) && m >= 1.0f; };
    // A measure below 1 counts as missing. So Measure1 0.5 hides the button, and shape 5 with
    // Measure2 0 hides it too.
    return measured(node.Measure1) && (measured(node.Measure2) || !twoMeasures);
}

void TrackClick(tMainState &s, tnodeinfo *node)
{
    // A null node, or a series without prices, never enters the track.
    if (!node || !node->HasPrices)
        return;
    // The earlier place of the series goes first, then the oldest beyond
    // eleven, so a repeat never pushes out a series that still fits.
    auto &list = s.ClickTrackList;
    // With 11 entries and the node already at place 5, erase leaves 10 and insert makes 11 again,
    // so nothing is dropped. A new node makes 12, and resize drops the last one.
    std::erase(list, node);
    list.insert(list.begin(), node);
    if (list.size() > ClickTrackMax)
        list.resize(ClickTrackMax);
}

std::vector<tGradeTitle> GradeListFor(const tnodeinfo &node, const tSelectionSteps &steps)
{
    std::vector<tGradeTitle> out;
    const int kind = node.CoinShape == PaperMoneyShape ? PaperMoneyKind : CoinKind;
    // Guards against a scale read from a file that is GradeScaleCount or higher.
    const int scale = node.GradeScale < GradeScaleCount ? node.GradeScale : 0;
    auto pass = [&](int sc) {
        for (int j = 0; j <= LastGradeSlot; ++j) {
            const QString t = steps.GradeTitle(kind, sc, j).trimmed();
            // The slot number is kept with each title. If only slots 0 and 3 have titles, the list
            // is {t0, 0}, {t3, 3}.
            if (!t.isEmpty())
                out.push_back({t, j});
        }
    };
    pass(scale);
    // When scale 0 has no titles either the list stays empty: the editor
    // then offers only "no grade".
    if (out.empty() && scale != 0)
        pass(0);
    return out;
}

QString ForexTextFor(const tMainState &s, int priceSource)
{
    // Two indexes are checked in turn: the country against the link table, then the link against
    // ForexList. A negative or out-of-range value at either step gives empty text.
    const int country = CoinTypeToCountry(priceSource);
    if (country < 0 || country >= CountryTableSize)
        return {};
    const int index = s.PriceListForexLinks[static_cast<size_t>(country)];
    if (index < 0 || index >= static_cast<int>(s.ForexList.size()))
        return {};
    return s.ForexList[static_cast<size_t>(index)]->Description;
}

bool SelectionIsCurrent(const tMainState &s, int serial)
{
    return serial == s.SelectionSerial;
}

void SeriesSelected(tMainState &s, tSeriesTree *tree, tSelectionSteps &steps)
{
    CurrProcGuard guard(4300);
    // With nothing selected, the whole collection stands in, so n below always has a node to refer
    // to.
    if (!s.SelectedTreeNode)
        s.SelectedTreeNode = s.EntireCollection.get();
    tnodeinfo &n = *s.SelectedTreeNode;
    const bool paper = n.CoinShape == PaperMoneyShape;
    const bool root = n.CoinType == RootCoinType;
    // The serial is raised before StartCalcThread receives it. Work begun for any earlier
    // selection then fails SelectionIsCurrent.
    ++s.SelectionSerial;

    s.AskingPrice = true;
    steps.SetSelectedLabelCaption(n.NodeName);
    TrackClick(s, &n);

    // The grade list is stored in the state before the box is filled.
    s.CurrGradeList = GradeListFor(n, steps);
    steps.FillGradeBox();

    // CurrPriceList holds raw pointers into PriceList and is rebuilt from scratch on each
    // selection. It matches on the price source, so a borrowing series lists the entries of the
    // series it borrows from.
    s.CurrPriceList.clear();
    const int source = PriceSourceOf(n);
    for (const auto &p : s.PriceList)
        if (p->CoinType == source)
            s.CurrPriceList.push_back(p.get());

    // Qt labels show ampersands literally, so the name goes in as stored.
    steps.SetWarningLabelPrices(QStringLiteral("There are currently no prices defined for\n\"%1\"").arg(n.NodeName));
    // The country block comes from the price source, not from the series' own type.
    steps.FillMintEdit(MintMarksForBlock(CoinTypeToCountry(source)));
    steps.FillGMEdit(GradeModifierItems(s.CurrPriceList));
    steps.SetViewSizeVisible(ViewSizeVisible(n));
    steps.LayoutMainForm(paper);
    steps.ShowImage(n.Obverse, n.Country, true, paper);
    steps.ShowImage(n.Reverse, n.Country, false, paper);
    steps.SetFavoriteBox(n.Favorite);

    tTabVisibility tabs;
    tabs.Pricing = !root;
    // The root node shows neither tab. The Coins tab also needs at least one price entry.
    tabs.Coins = !root && !s.CurrPriceList.empty();
    steps.SetTabs(tabs);
    steps.SetThemeBoxes(n.Themes);
    steps.SetForexLabel(ForexTextFor(s, source));
    // Statistics are only started while their tab is showing.
    if (steps.StatsTabActive())
        steps.StartCalcThread(s.SelectionSerial);
    if (paper)
        steps.SetCoinTexts(QStringLiteral("Bills"), QStringLiteral("Comment (Serial number)"));
    else
        steps.SetCoinTexts(QStringLiteral("Coins"), QStringLiteral("Comment"));
    steps.SetUpBookList();
    steps.PrepCoinsPage();
    // CurrCoinList is not filled here; the grid only moves when it already holds coins.
    if (!s.CurrCoinList.empty())
        steps.CoinGridToFirstRow();
    steps.ShowThumbnails();

    // Without a tree, the page steps still run and only the tree refresh is skipped.
    if (tree) {
        tree->BuildNodePorts();
        tree->MakeTreeNodeVisible(&n);
        tree->RenderTree();
    }
    steps.ShowCountryCredit();
    steps.ShowUserSeriesHint();
}
