/*
 * Drives a shown TSeriesTreeView with Qt Test events over a tree built from a text outline, and
 * checks what the view and the shared tMainState do in reply. Build makes a fresh tMainState, the
 * name-to-node map and the view, and connects the state's SeriesSelected signal to the
 * SeriesSelected routine with the recording steps. init installs the scripted user interface
 * before each test and cleanup removes it after the view and state are gone. Rows are hit through
 * RowPoint, which turns a node's on-screen row into a point in the tree area, so a node scrolled
 * or collapsed out of view throws instead of silently clicking another row.
 */
#include <QtTest>

#include <QAction>
#include <QDrag>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "browse/tree/seriesselection.h"
#include "browse/tree/ui/seriestreeview.h"
#include "browse/tree/ui/treeimages.h"
#include "platform/uiservices.h"
#include "support/recordingsteps.h"
#include "support/scriptedui.h"
#include "support/treefixture.h"

namespace {

// Leaves get their counts and years; parents total their children.
void Figures(tnodeinfo *n, const QHash<QString, std::tuple<int, int, int>> &leaves)
{
    // A node without children is a leaf and takes its figures from the table by name; a name
    // missing from the table gets a default tuple of zeros from QHash::value.
    if (n->ChildNodes.empty()) {
        const auto f = leaves.value(n->NodeName);
        n->DateRangeMin = std::get<0>(f);
        n->DateRangeMax = std::get<1>(f);
        n->EntryCount = std::get<2>(f);
        return;
    }
    // Only the count is reset; the node's own date fields stay in place and take part in the
    // minimum and maximum below.
    n->EntryCount = 0;
    for (auto &c : n->ChildNodes) {
        // The recursion runs before the sums so each child already holds its own totals when it is
        // added in.
        Figures(c.get(), leaves);
        n->EntryCount += c->EntryCount;
        // A zero minimum counts as no date. It never replaces the parent's minimum, and a parent
        // still at zero takes the first non-zero child minimum, so children with minimums 1793 and
        // 0 give the parent 1793.
        if (c->DateRangeMin && (!n->DateRangeMin || c->DateRangeMin < n->DateRangeMin))
            n->DateRangeMin = c->DateRangeMin;
        n->DateRangeMax = std::max(n->DateRangeMax, c->DateRangeMax);
    }
}

} // namespace

// Each test calls Build first, because the view, the state and the node map only exist after it.
class tst_SeriesTreeView : public QObject {
    Q_OBJECT

    std::unique_ptr<tMainState> s;
    // Built on *s, so it must be destroyed before s.
    std::unique_ptr<TSeriesTreeView> view;
    // Maps each outline name to its node in s as BuildTree returned it; Build refills it and tests
    // look nodes up by name.
    QHash<QString, tnodeinfo *> n;
    // Recording selection steps passed to SeriesSelected each time the state reports a selection.
    tRecordingSelectionSteps seams;
    // Set by the view's ShowCoinsTab callback, so a test can see whether a double click opened the
    // coins page; Build clears it.
    bool coinsTabShown = false;
    // Scripted user interface whose unscripted questions are answered with the first button.
    tScriptedUi ui{tScriptedUi::tUnscripted::FirstButton};

    // The tree layout widget that paints the rows; all mouse, wheel and drag events go to it.
    QWidget *Area() const { return view->TreeLayout(); }
    QPoint RowPoint(const QString &name, int x = 300) const
    {
        // The row is the node's index in the painted pool, not its index in the whole tree.
        const int row = view->Tree().RowOf(n.value(name));
        // A negative row means the node has no painted row, collapsed away or scrolled off.
        if (row < 0)
            throw std::runtime_error("series not on screen");
        // The y is the vertical middle of the row: with a row height of 32, row 2 gives y 80.
        return {x, row * TreeRowHeight + TreeRowHeight / 2};
    }
    // The default size leaves exactly 320 pixels of painted tree area below the header.
    void Build(const QString &outline, QSize size = QSize(700, TreeHeaderHeight + 320))
    {
        s = std::make_unique<tMainState>();
        n = BuildTree(*s, outline);
        view = std::make_unique<TSeriesTreeView>(*s);
        // Without this connection a click would change the selection but not run the selection
        // steps that close other branches.
        QObject::connect(s->Events.get(), &tStateEvents::SeriesSelected,
                         [this] { SeriesSelected(*s, &view->Tree(), seams); });
        coinsTabShown = false;
        // The coins page is offered only while the current price list has entries.
        view->CoinsTabVisible = [this] { return !s->CurrPriceList.empty(); };
        view->ShowCoinsTab = [this] { coinsTabShown = true; };
        view->resize(size);
        view->show();
        // Waits until the window is exposed so that geometry and row positions are final before
        // events are sent.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }

private Q_SLOTS:
    // Installed before each test so any message the view or state raises reaches the scripted
    // interface instead of a real dialog.
    void init() { platform::setUserInterface(&ui); }
    void cleanup()
    {
        // The view goes first because it holds a reference to *s; the interface is removed last,
        // after nothing can ask it anything.
        view.reset();
        s.reset();
        platform::setUserInterface(nullptr);
    }

    void controlsCarryTheirNames()
    {
        Build(QStringLiteral("A\nB"));
        QCOMPARE(view->objectName(), QStringLiteral("TreeBaseLayout"));
        QVERIFY(view->findChild<QWidget *>(QStringLiteral("TreeLayout")));
        QVERIFY(view->findChild<QScrollBar *>(QStringLiteral("TreeScrollBar")));
        // Button7 carries tag -1 and Button8 tag 1; in wheelAndButtonsScroll one Button7 click
        // moves the bar back a row and one Button8 click moves it forward.
        QCOMPARE(view->findChild<QToolButton *>(QStringLiteral("Button7"))->property("Tag").toInt(), -1);
        QCOMPARE(view->findChild<QToolButton *>(QStringLiteral("Button8"))->property("Tag").toInt(), 1);
        QTimer *timer = view->findChild<QTimer *>(QStringLiteral("TreeScrollTimer"));
        // The scroll timer exists with a 100 ms interval but is idle until something starts it.
        QVERIFY(timer && !timer->isActive());
        QCOMPARE(timer->interval(), 100);
        for (const char *name : {"Expandall1", "Collapseall1", "StatusIcons1"})
            QVERIFY(view->findChild<QAction *>(QString::fromLatin1(name)));
        // The pool fits the painted area: 320 / 32 + 1 rows.
        QCOMPARE(Area()->height(), 320);
        // Eleven node ports are pooled for the 320-pixel area, whatever the number of tree rows.
        QCOMPARE(int(view->Tree().NodePorts.size()), 11);
        // Every picture the tree can show is embedded.
        for (int i = 0; i < TreeImageCount; ++i)
            QVERIFY2(!TreeImage(i).isNull(), qPrintable(QString::number(i)));
        // Only these button image indices are checked, not the whole range.
        for (int i : {5, 6, 17, 32, 33, 36, 37, 38, 39, 40, 41, 43, 44, 45, 48, 49})
            QVERIFY2(!TreeButtonImage(i).isNull(), qPrintable(QString::number(i)));
    }

    void clickSelectsAndCaseGlyphToggles()
    {
        // Both parents carry the outline's + mark, so B's being closed below comes from the
        // selection and not from the outline.
        Build(QStringLiteral("A +\n  A1\n  A2\nB +\n  B1"));
        // The default x of 300 lands on the series name, away from the case glyph.
        QTest::mouseClick(Area(), Qt::LeftButton, {}, RowPoint("A2"));
        QCOMPARE(s->SelectedTreeNode, n.value("A2"));
        // The selection leaves only its own path open.
        QVERIFY(!n.value("B")->Expanded);
        QVERIFY(n.value("A")->Expanded);

        // A press on A's case glyph (column 1) collapses it and keeps A2.
        QTest::mouseClick(Area(), Qt::LeftButton, {}, RowPoint("A", 40));
        QVERIFY(!n.value("A")->Expanded);
        QCOMPARE(s->SelectedTreeNode, n.value("A2"));
        // The collapse hides A2, so it has no row while it stays selected.
        QCOMPARE(view->Tree().RowOf(n.value("A2")), -1);
    }

    void doubleClickOpensTheCoinsPage()
    {
        // The #number gives each series its coin type; only 3001 gets a price entry below.
        Build(QStringLiteral("Priced #3001\nUnpriced #3002\nNote #3003"));
        // Note becomes a comment line after the build, so it has a coin type but behaves as a
        // comment.
        n.value("Note")->NodeMode = NodeModeComment;
        auto p = std::make_unique<tPriceInfo>();
        p->CoinType = 3001;
        s->PriceList.push_back(std::move(p));

        // Each double click is preceded by a single click that selects the row first.
        QTest::mouseClick(Area(), Qt::LeftButton, {}, RowPoint("Unpriced"));
        QTest::mouseDClick(Area(), Qt::LeftButton, {}, RowPoint("Unpriced"));
        QVERIFY(!coinsTabShown);   // no prices: the page is not offered

        const QPoint at = RowPoint("Priced");
        QTest::mouseClick(Area(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(Area(), Qt::LeftButton, {}, at);
        QVERIFY(coinsTabShown);

        coinsTabShown = false;
        QTest::mouseClick(Area(), Qt::LeftButton, {}, RowPoint("Note"));
        QTest::mouseDClick(Area(), Qt::LeftButton, {}, RowPoint("Note"));
        QVERIFY(!coinsTabShown);
        // The click on Note left the selection where the previous click put it.
        QCOMPARE(s->SelectedTreeNode, n.value("Priced"));   // a comment line is never selected by a click
    }

    void draggingMovesASeries()
    {
        Build(QStringLiteral("A +\n  A1\n  A2\nB"));
        // A modified press selects the series and starts the platform drag,
        // which the offscreen platform ends at once.
        QTest::mousePress(Area(), Qt::LeftButton, Qt::ControlModifier, RowPoint("A1"));
        QTest::mouseRelease(Area(), Qt::LeftButton, Qt::ControlModifier, RowPoint("A1"));
        QCOMPARE(s->SelectedTreeNode, n.value("A1"));
        // The scroll timer is not left running once the drag has ended.
        QVERIFY(!view->TreeScrollTimer()->isActive());
        // The view can render a picture of the dragged row.
        QVERIFY(!view->RowPicture(n.value("A1")).isNull());

        // NewDragData builds the payload the view's own drag carries, so the hand-made events
        // below look like a drag from inside the tree.
        const std::unique_ptr<QMimeData> data = view->NewDragData();
        // Sends one drag-move over the named row and reports whether the tree area accepted it.
        auto over = [&](const QString &name) {
            QDragMoveEvent e(RowPoint(name), Qt::MoveAction, data.get(), Qt::LeftButton, {});
            QApplication::sendEvent(Area(), &e);
            return e.isAccepted();
        };
        QDragEnterEvent enter(RowPoint("B"), Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(Area(), &enter);
        QVERIFY(enter.isAccepted());
        QVERIFY(over("B"));
        QVERIFY(!over("A1"));   // onto itself

        // Queues the answer to the one placement question the drop raises.
        ui.reply(4);        // Inside
        QDropEvent drop(RowPoint("B"), Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(Area(), &drop);
        QCOMPARE(int(ui.Messages.size()), 1);
        QCOMPARE(n.value("A1")->ParentNode, n.value("B"));
        // A1 now hangs under B, and A is left with only A2; TreeOutline writes no + marks.
        QCOMPARE(TreeOutline(*s), QStringLiteral("A\n  A2\nB\n  A1"));
        QCOMPARE(s->SelectedTreeNode, n.value("A1"));
        QVERIFY(s->DataModified);
        QVERIFY(view->Tree().RowOf(n.value("A1")) >= 0);   // the tree opened around it

        // Something dragged in from elsewhere is refused.
        QMimeData foreign;
        // Plain text, without the tree's own drag format, is what makes this drag foreign.
        foreign.setText(QStringLiteral("A2"));
        QDragEnterEvent alien(RowPoint("B"), Qt::MoveAction, &foreign, Qt::LeftButton, {});
        QApplication::sendEvent(Area(), &alien);
        QVERIFY(!alien.isAccepted());
    }

    void wheelAndButtonsScroll()
    {
        // Root, A and 40 leaves give 42 rows; with an 11-row pool the bar's maximum is 42 - 11 + 1
        // = 32.
        QString outline = QStringLiteral("A +\n");
        for (int i = 0; i < 40; ++i)
            outline += QStringLiteral("  L%1\n").arg(i);
        Build(outline);
        QScrollBar *bar = view->TreeScrollBar();
        QCOMPARE(bar->maximum(), 42 - 11 + 1);

        // An angle delta of -360 scrolls down by 3.6 rows: the tree keeps the fraction in
        // ScrollValue and the bar shows its whole part, 3.
        QWheelEvent down(QPointF(100, 100), Area()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -360),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Area(), &down);
        QVERIFY(down.isAccepted());
        QCOMPARE(view->Tree().ScrollValue(), 3.6);
        QCOMPARE(bar->value(), 3);
        // Rows count from the root: root 0, A 1, L0 2, L1 3, so a first row of 3 puts L1 in port
        // 0.
        QCOMPARE(view->Tree().NodePorts[0].NodeInfo, n.value("L1"));   // rows: root, A, L0, L1...

        // One row back, from 3 to 2.
        view->findChild<QToolButton *>(QStringLiteral("Button7"))->click();
        QCOMPARE(bar->value(), 2);
        // Moving the bar sets the tree's first row directly.
        bar->setValue(30);
        QCOMPARE(view->Tree().FirstRowIndex(), 30);
        view->findChild<QToolButton *>(QStringLiteral("Button8"))->click();
        view->findChild<QToolButton *>(QStringLiteral("Button8"))->click();
        // 30 plus two clicks reaches 32, the maximum computed above, and does not pass it.
        QCOMPARE(view->Tree().FirstRowIndex(), 32);   // clamped at the maximum
    }

    void expandAllAndStatusIcons()
    {
        // B's coin type is the one whose status slot 7 later shows ImgUser.
        Build(QStringLiteral("A\n  A1\n    A1a\nB #1000001"));
        // The selection is set before each action: A for expanding, the root for collapsing.
        s->SelectedTreeNode = n.value("A");
        view->Expandall1->trigger();
        QVERIFY(n.value("A")->Expanded && n.value("A1")->Expanded);
        QVERIFY(view->Tree().RowOf(n.value("A1a")) >= 0);
        s->SelectedTreeNode = s->EntireCollection.get();
        view->Collapseall1->trigger();
        // After collapsing, only the root is visible.
        QCOMPARE(s->VisibleNodeList.size(), size_t(1));

        view->Expandall1->trigger();
        const int row = view->Tree().RowOf(n.value("B"));
        // With status icons off, slot 7 of B's row holds no glyph (-1).
        QCOMPARE(view->Tree().NodePorts[size_t(row)].StatusGlyphs[7], -1);
        view->StatusIcons1->trigger();
        QVERIFY(s->StatusIcons && view->StatusIcons1->isChecked());
        // The menu action turns the state flag on, checks itself and fills the slot on the same
        // row.
        QCOMPARE(view->Tree().NodePorts[size_t(row)].StatusGlyphs[7], int(ImgUser));

        // Hovering the glyph puts its hint on the status line.
        QSignalSpy hints(view.get(), &TSeriesTreeView::StatusHint);
        // StatusX[7] is where glyph 7 begins in the row; adding 10 puts the pointer inside it, and
        // y is 10 pixels into the same row.
        const int x = view->Tree().NodePorts[size_t(row)].StatusX[7] + 10;
        QMouseEvent move(QEvent::MouseMove, QPointF(x, row * TreeRowHeight + 10), Area()->mapToGlobal(QPointF(x, 0)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Area(), &move);
        // Entering the glyph emits exactly one hint.
        QCOMPARE(hints.size(), 1);
        QCOMPARE(hints.last().first().toString(), QStringLiteral("This is a user-defined series"));
        QMouseEvent away(QEvent::MouseMove, QPointF(5, row * TreeRowHeight + 10), Area()->mapToGlobal(QPointF(5, 0)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Area(), &away);
        // Moving to x 5, off the glyph, emits an empty hint that clears the status line.
        QCOMPARE(hints.last().first().toString(), QString());
    }

    // Saves a picture of the tree with a small sample catalogue when
    // ORVANTA_TREE_SCREENSHOT names a file (run under a real display server).
    void screenshot()
    {
        const QString target = qEnvironmentVariable("ORVANTA_TREE_SCREENSHOT");
        if (target.isEmpty())
            QSKIP("ORVANTA_TREE_SCREENSHOT not set");
        // The height fits 24 rows of tree below the header.
        Build(QStringLiteral(
                  "United States #352 +\n"
                  "  Half Cents #353\n"
                  "  Large Cents #354\n"
                  "  Small Cents #355 +\n"
                  "    Flying Eagle Cents #356\n"
                  "    Indian Head Cents #357\n"
                  "    Lincoln Wheat Cents #358\n"
                  "    Lincoln Memorial Cents #359\n"
                  "    Lincoln Shield Cents #360\n"
                  "  Two Cent Pieces #361\n"
                  "  Nickels #362 +\n"
                  "    Shield Nickels #363\n"
                  "    Liberty Head Nickels #364\n"
                  "    Buffalo Nickels #365\n"
                  "    Jefferson Nickels #366\n"
                  "  Dimes #367\n"
                  "    Barber Dimes #368\n"
                  "  Quarters #369\n"
                  "    Washington Quarters #370\n"
                  "  Federal Reserve Notes #371\n"
                  "  Commemoratives & Sets #372\n"
                  "Canada #40001\n"
                  "  Cents #40002\n"
                  "Mexico #160001\n"
                  "  Pesos #160002\n"
                  "Exonumia and tokens #5000010\n"
                  "My Own Series #5000001\n"),
              QSize(940, TreeHeaderHeight + 24 * TreeRowHeight));
        // Each tuple is read by Figures as first year, last year and entry count.
        const QHash<QString, std::tuple<int, int, int>> leaves{
            {"Half Cents", {1793, 1857, 4}},           {"Large Cents", {1793, 1857, 11}},
            {"Flying Eagle Cents", {1856, 1858, 3}},  {"Indian Head Cents", {1859, 1909, 38}},
            {"Lincoln Wheat Cents", {1909, 1958, 142}}, {"Lincoln Memorial Cents", {1959, 2008, 96}},
            {"Lincoln Shield Cents", {2010, 2100, 27}}, {"Two Cent Pieces", {1864, 1873, 2}},
            {"Shield Nickels", {1866, 1883, 0}},      {"Liberty Head Nickels", {1883, 1913, 17}},
            {"Buffalo Nickels", {1913, 1938, 64}},    {"Jefferson Nickels", {1938, 2100, 210}},
            {"Barber Dimes", {1892, 1916, 12}},       {"Washington Quarters", {1932, 1998, 48}},
            {"Federal Reserve Notes", {1914, 2100, 9}}, {"Commemoratives & Sets", {1892, 1954, 0}},
            {"Cents", {1858, 2012, 31}},              {"Pesos", {1866, 2100, 6}},
        };
        // Fills every leaf from the table and sums counts and year ranges up to the root.
        Figures(s->EntireCollection.get(), leaves);
        n.value("United States")->FontCode = 0x10;
        n.value("Canada")->FontCode = 0x11;
        n.value("Mexico")->FontCode = 0x12;
        n.value("Federal Reserve Notes")->CoinShape = PaperMoneyShape;
        n.value("Exonumia and tokens")->NodeMode = NodeModeComment;
        n.value("Exonumia and tokens")->FontCode = 0x26;
        n.value("Lincoln Shield Cents")->GlyphStats = GlyphAdded;
        n.value("Small Cents")->GlyphStats = GlyphChildAdded;
        n.value("Jefferson Nickels")->MoveOK = false;
        s->StatusIcons = true;
        s->PricesModifiedArray[40] = true;
        // Select a series, then open the branches a collector would be
        // browsing.
        s->SelectedTreeNode = n.value("Lincoln Wheat Cents");
        // Run by hand as a selection would be; it closes every branch off the selected path, which
        // is why the wanted branches are reopened after it.
        SeriesSelected(*s, &view->Tree(), seams);
        for (const char *open : {"Nickels", "Dimes", "Canada"})
            n.value(QString::fromLatin1(open))->Expanded = true;
        // Expanded is set directly on the nodes, so the visible list is recalculated and scrolled
        // to the top here.
        view->Tree().CalcVisibleNodes();
        view->Tree().SetScrollValue(0);
        // A short wait lets the view paint before it is grabbed.
        QTest::qWait(50);
        QVERIFY(view->grab().save(target));
    }
};

QTEST_MAIN(tst_SeriesTreeView)
#include "tst_seriestreeview.moc"
