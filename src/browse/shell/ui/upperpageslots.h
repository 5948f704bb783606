#pragma once
// The main window's calls into pages and windows of libraries above its own
// (reports, charts, eBooks, price-list updates) and into the program's
// welcome window, whose hooks the program assembles. The window's library
// cannot link those, so BuildProgramWindow (src/app/programwindow.cpp) sets
// each of them; the action-walk test checks that every one is set or named
// in the table of what waits for its unit. Everything the window reaches
// inside its own library, or in the libraries below it, it calls directly.
#include <functional>

#include <QString>

class QWidget;

struct tUpperPageSlots {
    // ---- Start-up ----
    // The eBook library from EbooksRedirect.
    std::function<void()> LoadEbooks;
    // Number of fields of the coin report data set (unset: 0).
    std::function<int()> DataSetCoinsFieldCount;
    // Report-bin count and picture.
    std::function<void()> ShowBinCount;
    // The welcome window at start, modal: true when a collection was chosen,
    // false when the collector closed it, which ends the program.
    std::function<bool()> ShowWelcomeWindow;

    // ---- eBooks, Graphs and Reports pages, on entering them ----
    std::function<void()> BookListBoxChange;
    std::function<void()> BuildCollectionChart;
    std::function<void(int itemIndex)> ShowReportDescription;
    // Zoom of the report preview, 1 for 100 % (unset: 1).
    std::function<double()> PreviewZoom;

    // ---- Pages and windows built inside the window ----
    // Builds the Reports page inside the Reports tab (unset: the tab keeps
    // its empty layout).
    std::function<void(QWidget *reportsTab)> EmbedReportsPage;
    // Builds the eBooks page inside the eBooks tab in place of the window's
    // stand-in (unset: the stand-in stays).
    std::function<void(QWidget *ebooksTab)> EmbedEbooksPage;
    // "Download price lists" (unset: the menu item is hidden).
    std::function<void()> OpenPriceUpdateForm;
};

// Calls a slot when it is set; an unset slot gives its result type's default.
template <class R, class... Params, class... Args>
R CallSeam(const std::function<R(Params...)> &seam, Args &&...args)
{
    if (seam)
        return seam(std::forward<Args>(args)...);
    if constexpr (!std::is_void_v<R>)
        return R{};
}
