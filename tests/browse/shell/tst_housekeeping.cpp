/*
 * Tests tHousekeeping's periodic tick: the steps each tick asks of the window, the auto-save on
 * every 120th counted tick, and how a modal window or a failing save affects it. It also covers
 * homing windows that lie off the screen. tTickFixture records the window-side steps together with
 * the state's caption, price-save and index-save notifications in one list, so their order can be
 * checked. For homing, it checks HomeGlide's start and end points on a 1920×1080 screen, the
 * ordering of HomingTable, and a walk that stops at the first glide; LongHint is checked last.
 */
#include <QSet>
#include <QtTest>

#include <stdexcept>

#include "core/collection/collectionlifecycle.h"
#include "browse/shell/housekeeping.h"
#include "support/recordingsteps.h"

using Calls = QStringList;

namespace {

// A state whose window-side steps record what a tick asked of them, in one
// list with the state's notifications.
struct tTickFixture {
    tMainState s;
    tRecordingHousekeepingSteps steps;
    tHousekeeping h{s, steps};
    Calls &calls = steps.Calls;
    QTemporaryDir dir;

    tTickFixture()
    {
        // Backups are directed into the temporary directory that also holds the saved file.
        s.BackupsRedirect = dir.filePath("Backups") + QLatin1Char('/');
        QObject::connect(s.Events.get(), &tStateEvents::SetMainCaption,
                         [this] { calls << QStringLiteral("caption: ") + MainCaption(s); });
        QObject::connect(s.Events.get(), &tStateEvents::SaveEbookIndexes,
                         [this] { calls << QStringLiteral("save eBook indexes"); });
        // Clears PricesModified as a finished save would, so later ticks don't save the prices
        // again.
        QObject::connect(s.Events.get(), &tStateEvents::SavePricesToFile, [this] {
            calls << QStringLiteral("save prices");
            s.PricesModified = false;
        });
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            h.tick();
    }
    // The calls of the auto-save, without the steps every tick makes; a
    // caption refreshed unchanged right away once.
    Calls SaveCalls() const
    {
        Calls out;
        // Drops the two steps every tick makes and any line equal to the one just before it, so a
        // caption set twice in a row counts once; equal lines that are not adjacent stay, as the
        // expected lists below show.
        for (const QString &c : calls)
            if (c != QLatin1String("UpdateSizeGrip") && c != QLatin1String("HomingWalk") && (out.isEmpty() || out.last() != c))
                out << c;
        return out;
    }
};

} // namespace

class tst_Housekeeping : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tickRunsItsStepsInOrder()
    {
        tTickFixture f;
        // RepaintCalc asks for the statistics; the tick clears it, so the second tick leaves them
        // out.
        f.h.RepaintCalc = true;
        // With the counter at 1, the first tick counts it down to 0 and the second clears
        // NextCoinSort.
        f.s.NextCoinSort = 2;
        f.s.NextCoinSortCounter = 1;
        f.h.tick();
        QCOMPARE(f.calls, (Calls{"ShowStatistics", "UpdateSizeGrip", "HomingWalk"}));
        QVERIFY(!f.h.RepaintCalc);
        QCOMPARE(f.s.NextCoinSortCounter, 0);
        f.calls.clear();
        f.h.tick();  // the statistics are answered once
        QCOMPARE(f.calls, (Calls{"UpdateSizeGrip", "HomingWalk"}));
        QCOMPARE(f.s.NextCoinSort, 0);
    }

    void autoSaveOffDoesNotCount()
    {
        tTickFixture f;
        f.s.AutoSave = false;
        f.s.AutoSaveTicks = 100;
        f.s.DataModified = true;
        f.s.LastFileName = f.dir.filePath("Auto.OVD");
        // The counter stays at 100 through 300 ticks. Once auto-save is on, 19 ticks bring it to
        // 119, and the 20th makes 120, saves and starts the counter again at 0.
        f.Ticks(300);
        QCOMPARE(f.s.AutoSaveTicks, 100);
        QVERIFY(f.SaveCalls().isEmpty());
        // Switched on, it counts on from where it stood.
        f.s.AutoSave = true;
        f.Ticks(19);
        QVERIFY(!QFile::exists(f.s.LastFileName));
        f.Ticks(1);
        QVERIFY(QFile::exists(f.s.LastFileName));
        QVERIFY(!f.s.DataModified);
        QCOMPARE(f.s.AutoSaveTicks, 0);
    }

    // The 120th tick: caption, timer off, the saves, timer on, caption back.
    void autoSaveEvery120thTick_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("pricesModified");
        QTest::addColumn<Calls>("expected");
        // The prices are saved because they are modified; the eBook indexes are saved on every
        // auto-save; the restored caption names the file.
        QTest::newRow("named collection, prices changed")
            << true << true
            << Calls{"caption: Auto save in progress", "SetTimerEnabled 0", "caption: Auto save in progress",
                     "save prices", "save eBook indexes", "SetTimerEnabled 1", "caption: Orvanta [Auto.OVD]"};
        // An unnamed collection is not written, so it stays modified and the restored caption says
        // so.
        QTest::newRow("never saved: not written, the rest is")
            << false << false
            << Calls{"caption: Auto save in progress", "SetTimerEnabled 0", "save eBook indexes", "SetTimerEnabled 1",
                     "caption: Orvanta [New File] (Modified)"};
    }
    void autoSaveEvery120thTick()
    {
        QFETCH(bool, named);
        QFETCH(bool, pricesModified);
        QFETCH(Calls, expected);
        tTickFixture f;
        f.s.DataModified = true;
        f.s.PricesModified = pricesModified;
        if (named)
            f.s.LastFileName = f.dir.filePath("Auto.OVD");
        f.Ticks(119);
        QVERIFY(f.SaveCalls().isEmpty());
        f.Ticks(1);
        QCOMPARE(f.SaveCalls(), expected);
        QCOMPARE(f.s.DataModified, !named);
        QCOMPARE(QFile::exists(f.dir.filePath("Auto.OVD")), named);
    }

    // Under a modal window (the welcome window, a download) the automatic
    // save neither runs nor counts; it goes on counting once it closes.
    void autoSaveWaitsForAModalWindow()
    {
        tTickFixture f;
        f.s.DataModified = true;
        f.s.LastFileName = f.dir.filePath("Auto.OVD");
        // After 100 counted ticks, 200 ticks under the modal window leave the counter at 100, so
        // the 120th counted tick comes 20 ticks after the window closes.
        f.Ticks(100);
        f.steps.ModalOpen = true;
        f.Ticks(200);
        QVERIFY(f.SaveCalls().isEmpty());
        QCOMPARE(f.s.AutoSaveTicks, 100);
        f.steps.ModalOpen = false;
        f.Ticks(19);
        QVERIFY(!QFile::exists(f.s.LastFileName));
        f.Ticks(1);
        QVERIFY(QFile::exists(f.s.LastFileName));
    }

    void failedAutoSaveTurnsTheTimerBackOn()
    {
        tTickFixture f;
        // Only the prices are modified, so the save at the 120th tick tries to save just them.
        f.s.PricesModified = true;
        // The write fails instead of the fixture's recording one.
        QObject::disconnect(f.s.Events.get(), &tStateEvents::SavePricesToFile, nullptr, nullptr);
        tStateEvents *events = f.s.Events.get();
        // The handler runs a command that throws, and the exception leaves tick, as
        // QVERIFY_THROWS_EXCEPTION expects.
        QObject::connect(events, &tStateEvents::SavePricesToFile, [events] {
            events->RunCommand([] { throw std::runtime_error("disk full"); });
        });
        f.Ticks(119);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.h.tick());
        const Calls calls = f.SaveCalls();
        // Even after the throw, the last two calls turn the timer back on and restore the caption,
        // and the counter and the in-progress flag are reset.
        QCOMPARE(calls.value(calls.size() - 2), QStringLiteral("SetTimerEnabled 1"));
        QCOMPARE(calls.last(), QStringLiteral("caption: Orvanta [New File]"));
        QCOMPARE(f.s.AutoSaveTicks, 0);
        QVERIFY(!f.s.AutoSaveInProgress);
        // The next attempt follows a full interval later.
        f.calls.clear();
        // The failing handler never clears PricesModified, so the 120th tick after the failure
        // tries again and throws again.
        f.Ticks(119);
        QVERIFY(f.SaveCalls().isEmpty());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.h.tick());
    }

    void homingWaitsForErrorWindowAndGlides_data()
    {
        QTest::addColumn<bool>("errorOpen");
        QTest::addColumn<bool>("gliding");
        QTest::addColumn<bool>("walks");
        // The walk runs only when no error window is open and no glide is in progress.
        QTest::newRow("nothing in the way") << false << false << true;
        QTest::newRow("error window open") << true << false << false;
        QTest::newRow("a glide runs") << false << true << false;
    }
    void homingWaitsForErrorWindowAndGlides()
    {
        QFETCH(bool, errorOpen);
        QFETCH(bool, gliding);
        QFETCH(bool, walks);
        tTickFixture f;
        f.steps.ErrorOpen = errorOpen;
        f.steps.Gliding = gliding;
        f.h.tick();
        QCOMPARE(f.calls.contains("HomingWalk"), walks);
    }

    void homeGlide_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QList<double>>("glide");  // from x, to x, from y, to y; empty: none
        QTest::addColumn<bool>("raise");
        const QList<double> none;
        const auto edge = int(tHomeVariant::Edge);
        const auto centring = int(tHomeVariant::Centring);
        // The screen is 1920 by 1080. Edge moves a window just far enough to lie on screen: its
        // right edge at 1670+300 = 1970 is 50 too far, so x goes to 1620; a bottom at 1000+200 =
        // 1200 is 120 too low, so y goes to 880. Centring aims at the middle: (1920−301)/2 = 809.5
        // and (1080−200)/2 = 440.
        QTest::newRow("on the screen") << edge << QRect(100, 100, 300, 200) << none << false;
        QTest::newRow("50 beyond the right edge")
            << edge << QRect(1670, 100, 300, 200) << QList<double>{1670, 1620, 100, 100} << true;
        QTest::newRow("above and left")
            << edge << QRect(-20, -5, 300, 200) << QList<double>{-20, 0, -5, 0} << true;
        QTest::newRow("below the bottom") << edge << QRect(10, 1000, 300, 200) << QList<double>{10, 10, 1000, 880} << true;
        QTest::newRow("edge without raising")
            << int(tHomeVariant::EdgeNoRaise) << QRect(-1, 0, 300, 200) << QList<double>{-1, 0, 0, 0} << false;
        QTest::newRow("centring, one off the top")
            << centring << QRect(100, -1, 301, 200) << QList<double>{100, 809.5, -1, 440} << true;
        QTest::newRow("centring on the screen") << centring << QRect(0, 0, 1920, 1080) << none << false;
    }
    void homeGlide()
    {
        QFETCH(int, variant);
        QFETCH(QRect, window);
        QFETCH(QList<double>, glide);
        QFETCH(bool, raise);
        const tHomeGlide g = HomeGlide(tHomeVariant(variant), window, QSize(1920, 1080));
        QCOMPARE(g.Started(), !glide.isEmpty());
        QCOMPARE(g.Raise, raise);
        if (glide.isEmpty())
            return;
        // An axis that needs no glide stays where it is.
        const QList<double> x = g.GlideX ? QList<double>{g.FromX, g.ToX} : QList<double>{1.0 * window.x(), 1.0 * window.x()};
        const QList<double> y = g.GlideY ? QList<double>{g.FromY, g.ToY} : QList<double>{1.0 * window.y(), 1.0 * window.y()};
        QCOMPARE(x, glide.mid(0, 2));
        QCOMPARE(y, glide.mid(2, 2));
    }

    // At most one window starts to glide per walk: the first open one that
    // lies off the screen, in the table's order.
    void tableKeepsTheWalkOrderWithOnePlaceEach()
    {
        // Two windows at one place would make the walk's order depend on
        // which was added first.
        const std::vector<tHomingRow> &rows = HomingTable();
        // Checked pairwise: each Order is larger than the one before, and each window name appears
        // once.
        QVERIFY(!rows.empty());
        QSet<QString> names;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i > 0)
                QVERIFY2(rows[i - 1].Order < rows[i].Order, qPrintable(rows[i].Window));
            QVERIFY2(!names.contains(rows[i].Window), qPrintable(rows[i].Window));
            names.insert(rows[i].Window);
        }
    }

    void walkStopsAtTheFirstGlide_data()
    {
        QTest::addColumn<QStringList>("open");
        QTest::addColumn<QStringList>("offScreen");
        QTest::addColumn<QStringList>("visited");
        QTest::addColumn<bool>("glided");
        // TPriceUpdateForm comes before TPopulateForm in the table, so with both off screen only
        // it is visited.
        QTest::newRow("two off screen: the first in order")
            << QStringList{"TPopulateForm", "TPriceUpdateForm"} << QStringList{"TPopulateForm", "TPriceUpdateForm"}
            << QStringList{"TPriceUpdateForm"} << true;
        QTest::newRow("one on screen earlier does not block")
            << QStringList{"TPriceUpdateForm", "TPopulateForm"} << QStringList{"TPopulateForm"}
            << QStringList{"TPriceUpdateForm", "TPopulateForm"} << true;
        // TPopulateForm is off screen but closed, so it is never asked; the only open window is on
        // screen, and nothing glides.
        QTest::newRow("closed windows are passed over")
            << QStringList{"TFileToOpenForm"} << QStringList{"TPopulateForm"} << QStringList{"TFileToOpenForm"}
            << false;
    }
    void walkStopsAtTheFirstGlide()
    {
        QFETCH(QStringList, open);
        QFETCH(QStringList, offScreen);
        QFETCH(QStringList, visited);
        QFETCH(bool, glided);
        QStringList seen;
        // The first function tells whether a row's window is open; the second is asked only for
        // open rows, in table order, and the first true answer ends the walk.
        const bool started = HomingWalk(
            HomingTable(), [&](const tHomingRow &r) { return open.contains(r.Window); },
            [&](const tHomingRow &r) {
                seen << r.Window;
                return offScreen.contains(r.Window);
            });
        QCOMPARE(seen, visited);
        QCOMPARE(started, glided);
    }

    void longHint_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("shown");
        // The long hint is the text after the first bar; without a bar the whole hint is shown,
        // and any later bars stay in the text.
        QTest::newRow("short and long") << "Save|Saves the collection" << "Saves the collection";
        QTest::newRow("no bar") << "Saves the collection" << "Saves the collection";
        QTest::newRow("second bar kept") << "a|b|c" << "b|c";
        QTest::newRow("empty") << "" << "";
    }
    void longHint()
    {
        QFETCH(QString, hint);
        QFETCH(QString, shown);
        QCOMPARE(LongHint(hint), shown);
    }
};

// A main without a GUI application: these tests create no windows.
QTEST_GUILESS_MAIN(tst_Housekeeping)
#include "tst_housekeeping.moc"
