/*
 * Drives the assembled program the way a user does: tab clicks and clicks on series rows are sent
 * as real mouse events at computed positions. Each step lets queued events run and then checks
 * that the window reached the expected state. StartWithNewCollection swaps the welcome window for
 * one that picks a new collection, so later steps find an enabled window and a filled collection.
 * ClickSeries switches to the Series page and scrolls the node into view before ClickShownSeries
 * clicks it.
 */
#include "support/programsteps.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "core/collection/ui/filetoopenform.h"
#include "browse/shell/pageswitch.h"
#include "browse/tree/treeview.h"
#include "browse/tree/ui/seriestreeview.h"
#include "support/programfixture.h"

void Settle()
{
    // Several passes, so events posted while earlier ones were handled also run before the caller
    // checks the result.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void ClickTab(TMainForm &form, int page)
{
    QTabBar *bar = form.PageTabs->tabBar();
    // A click is aimed at the tab's rectangle, so a hidden tab must fail here rather than send the
    // click somewhere else.
    QVERIFY(form.PageTabs->isTabVisible(page));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    Settle();
    QCOMPARE(form.PageTabs->currentIndex(), page);
}

void StartWithNewCollection(tProgramFixture &program)
{
    TMainForm &form = program.Open();
    form.UpperPages.ShowWelcomeWindow = [&program, &form] {
        tFileToOpenHooks hooks;
        hooks.ShowSeriesPage = [&form] { form.PageTabs->setCurrentIndex(PageSeries); };
        hooks.EnableMainPages = [&form] { form.PageTabs->setEnabled(true); };
        TFileToOpenForm welcome(program.State(), hooks, &form);
        welcome.RadioNewFile->click();
        welcome.OKBtn->click();
        const bool chosen = welcome.result() == QDialog::Accepted;
        welcome.close();
        return chosen;
    };
    program.Start();
    QVERIFY(form.PageTabs->isEnabled());
    QVERIFY(program.State().EntireCollection->ChildNodes.size() > 0);
}

int TreeRow(TMainForm &form, const tnodeinfo *node)
{
    // The row is the node's index in NodePorts, counting only ports marked Visible; -1 when the
    // node is not shown in the tree.
    const auto &ports = form.SeriesTree->Tree().NodePorts;
    for (int r = 0; r < static_cast<int>(ports.size()); ++r)
        if (ports[static_cast<size_t>(r)].Visible && ports[static_cast<size_t>(r)].NodeInfo == node)
            return r;
    return -1;
}

void ClickShownSeries(TMainForm &form, tnodeinfo *node, bool twice)
{
    const int row = TreeRow(form, node);
    QVERIFY(row >= 0);
    const tNodePort &port = form.SeriesTree->Tree().NodePorts[static_cast<size_t>(row)];
    // The target is the middle of the node's name on its row, mapped from the tree layout widget
    // to the form, because the click is sent to the form's window.
    const QPoint at = form.SeriesTree->TreeLayout()->mapTo(
        &form, QPoint(port.NameX + port.NameWidth / 2, port.Y + TreeRowHeight / 2));
    if (twice)
        QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, at);
    Settle();
    QCOMPARE(form.State.SelectedTreeNode, node);
}

void ClickSeries(TMainForm &form, tnodeinfo *node, bool twice)
{
    if (form.PageTabs->currentIndex() != PageSeries)
        ClickTab(form, PageSeries);
    form.SeriesTree->Tree().MakeTreeNodeVisible(node);
    Settle();
    ClickShownSeries(form, node, twice);
}
