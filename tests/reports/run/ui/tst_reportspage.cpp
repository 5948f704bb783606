/*
 * Exercises the reports page against a 120-coin collection: the report list and its descriptions,
 * the preview's page box, zoom and status messages, export and printing, and the corner buttons
 * that switch between the description, preview and bin panes. Each test builds its own
 * tPageFixture, which points the reports folder at a temporary directory so that LoadReportList
 * installs the starter reports there, and which tracks the busy indicator's on and off signals.
 * init installs the scripted interface before each test and cleanup removes it, so dialogs and
 * message boxes are answered by the script and recorded in ui.Messages and ui.FileRequests.
 */
#include <QtTest>

#include <QComboBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableWidget>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include "platform/uiservices.h"
#include "reports/bin/ui/reportbinpane.h"
#include "reports/run/ui/reportprint.h"
#include "reports/run/ui/reportpreview.h"
#include "reports/run/ui/reportspage.h"
#include "support/reportfixture.h"
#include "support/scriptedui.h"

namespace {

// A collection with enough coins for a seven-page inventory.
struct tPageFixture : tReportFixture {
    // The reports folder, which QTemporaryDir deletes along with the fixture.
    QTemporaryDir Dir;
    // The window's busy indicator: how deep it is on, and how often it came on.
    int Busy = 0;
    // Busy goes up on each "on" and down on each "off", so 0 after a run means every "on" was
    // matched; BusyRuns counts only the "on" signals.
    int BusyRuns = 0;
    tPageFixture()
    {
        QObject::connect(S.Events.get(), &tStateEvents::ShowBusy, [this](bool on) {
            Busy += on ? 1 : -1;
            BusyRuns += on ? 1 : 0;
        });
        // i runs from 0 to 119, so the years are 1850..1969 and the last value is 1..120; odd i
        // gives Cents and even i gives Wheat. i = 119 produces the "120,1969,P" row that the CSV
        // export check looks for.
        for (int i = 0; i < 120; ++i)
            AddCoin(i % 2 ? Cents : Wheat, 1850 + i, QStringLiteral("P"), i + 1);
        // missingTemplateIsReported later deletes "Price list.FR3" from this same folder.
        S.ReportsRedirect = Dir.path() + QLatin1Char('/');
    }
};

// Returns the first row whose trimmed text equals text, or -1 when there is none;
// setCurrentRow(-1) then leaves no current row, so the checks that follow fail instead of testing
// some other report.
int Row(const QListWidget *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().trimmed() == text)
            return i;
    return -1;
}

} // namespace

class tst_ReportsPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The reset clears the picks, messages and file requests left by the previous test.
    void init() { platform::setUserInterface(&ui); ui.reset(); }
    void cleanup() { platform::setUserInterface(nullptr); }

    void listShowsReportsAndDescriptions()
    {
        tPageFixture f;
        f.S.DefaultReport = QStringLiteral("Want list");
        TReportsPage page(f.S);
        page.LoadReportList();  // installs the starter reports into the empty folder
        // The folder starts empty, so this count is the number of starter reports.
        QCOMPARE(page.ReportListBox->count(), 7);
        // On a first load the current row comes from DefaultReport.
        QCOMPARE(page.ReportListBox->currentItem()->text().trimmed(), QStringLiteral("Want list"));
        QVERIFY(page.ReportDescriptionLabel->text().isEmpty());  // a reload fires no change
        // Only a real change of row fills the description label.
        page.ReportListBox->setCurrentRow(Row(page.ReportListBox, QStringLiteral("Series list")));
        QVERIFY(page.ReportDescriptionLabel->text().startsWith(QLatin1String("The selected series")));
        // A second load keeps the row the user picked, not DefaultReport.
        page.LoadReportList();
        QCOMPARE(page.ReportListBox->currentItem()->text().trimmed(), QStringLiteral("Series list"));
    }

    void previewPagesFollowThePageBox()
    {
        tPageFixture f;
        TReportsPage page(f.S);
        // The page is sized and shown because page tracking while scrolling and the fit-width and
        // fit-height zooms depend on the preview's real viewport.
        page.resize(900, 700);
        page.show();
        QStringList status;
        connect(&page, &TReportsPage::StatusChanged, this, [&](const QString &t) { status.append(t); });
        page.LoadReportList();
        page.ReportListBox->setCurrentRow(Row(page.ReportListBox, QStringLiteral("Coin inventory")));
        // Opening the preview tab prepares the report; the status log should then hold one
        // "Processing page n" per page followed by an empty string that clears the status.
        page.ReportTabControl->setCurrentWidget(page.PreviewTab);

        TReportPreview *preview = page.ReportPreview;
        QCOMPARE(preview->PageCount(), 7);
        QStringList processing;
        for (int i = 1; i <= 7; ++i)
            processing.append(QStringLiteral("Processing page %1").arg(i));
        processing.append(QString());
        QCOMPARE(status, processing);
        QCOMPARE(page.PageCountLabel->text(), QStringLiteral("of 7"));
        QCOMPARE(page.ReportSpinEdit->maximum(), 7);
        QCOMPARE(page.ReportSpinEdit->value(), 1);
        for (QWidget *w : std::initializer_list<QWidget *>{page.PrintReportBtn, page.ExportReportBtn,
                                                           page.ReportSpinEdit, page.ReportZoomTrackBar})
            QVERIFY(w->isEnabled());
        // The busy indicator came on at least once and was switched off as often as it was
        // switched on.
        QVERIFY(f.BusyRuns > 0);
        QCOMPARE(f.Busy, 0);

        // Box to preview and back.
        page.ReportSpinEdit->setValue(2);
        // The spin box drives the preview, and the checks below show that the preview also drives
        // the box.
        QCOMPARE(preview->CurrentPage(), 2);
        QTest::mouseClick(page.LastPageBtn, Qt::LeftButton);
        QCOMPARE(page.ReportSpinEdit->value(), 7);
        QCOMPARE(preview->CurrentPage(), 7);
        QTest::mouseClick(page.FirstPageBtn, Qt::LeftButton);
        QCOMPARE(preview->CurrentPage(), 1);
        preview->SetPage(2);
        QCOMPARE(page.ReportSpinEdit->value(), 2);
        // Scrolling the preview moves the box too.
        preview->SetZoom(1.0);
        preview->verticalScrollBar()->setValue(preview->verticalScrollBar()->maximum());
        QCOMPARE(preview->CurrentPage(), 7);
        QCOMPARE(page.ReportSpinEdit->value(), 7);

        // Fit width, then the track bar sets the zoom.
        QTest::mouseClick(page.ReportWidthBtn, Qt::LeftButton);
        QCOMPARE(preview->ZoomMode(), TReportPreview::PageWidth);
        // The track bar shows the zoom in percent, for example 1.0 as 100.
        QCOMPARE(page.ReportZoomTrackBar->value(), qRound(preview->Zoom() * 100));
        // 250 percent gives a zoom of 2.5, and moving the bar switches the mode to CustomZoom.
        page.ReportZoomTrackBar->setValue(250);
        QCOMPARE(preview->Zoom(), 2.5);
        QCOMPARE(preview->ZoomMode(), TReportPreview::CustomZoom);
        QTest::mouseClick(page.ReportHeightBtn, Qt::LeftButton);
        // Fitting a whole page height into a 900x700 page needs less than 2.5.
        QVERIFY(preview->Zoom() < 2.5);
    }

    void reportWithoutPagesLeavesControlsDisabled()
    {
        tPageFixture f;
        TReportsPage page(f.S);
        page.LoadReportList();
        // The bin is empty, so this report prepares zero pages.
        page.ReportListBox->setCurrentRow(Row(page.ReportListBox, QStringLiteral("Report bin")));  // empty bin
        page.ReportTabControl->setCurrentWidget(page.PreviewTab);
        QCOMPARE(page.ReportPreview->PageCount(), 0);
        QVERIFY(!page.PrintReportBtn->isEnabled());
        QVERIFY(!page.ReportSpinEdit->isEnabled());
        QVERIFY(!page.PageCountLabel->isEnabled());
        // An empty report disables the controls without showing any message.
        QVERIFY(ui.Messages.empty());
    }

    void missingTemplateIsReported()
    {
        tPageFixture f;
        TReportsPage page(f.S);
        page.LoadReportList();
        // The template is deleted after the list has loaded, so the report is still listed but
        // cannot be prepared.
        QVERIFY(QFile::remove(f.Dir.filePath(QStringLiteral("Price list.FR3"))));
        page.ReportListBox->setCurrentRow(Row(page.ReportListBox, QStringLiteral("Price list")));
        page.ReportTabControl->setCurrentWidget(page.PreviewTab);
        QCOMPARE(ui.Texts().size(), 1);
        QVERIFY(ui.Texts()[0].contains(QLatin1String("was not found")));
        QVERIFY(!page.PrintReportBtn->isEnabled());
        // The busy indicator is balanced even when preparing fails.
        QCOMPARE(f.Busy, 0);
    }

    void exportsAndPrintsThePreview()
    {
        tPageFixture f;
        TReportsPage page(f.S);
        page.LoadReportList();
        page.ReportListBox->setCurrentRow(Row(page.ReportListBox, QStringLiteral("Coin inventory")));
        page.ReportTabControl->setCurrentWidget(page.PreviewTab);
        QTemporaryDir out;

        const QString csvPath = out.filePath(QStringLiteral("inventory.csv"));
        // The next save dialog returns this path.
        ui.pick({csvPath});
        // Index 1 is the export type that writes the CSV read back below.
        page.ExportComboBox->setCurrentIndex(1);
        QTest::mouseClick(page.ExportReportBtn, Qt::LeftButton);
        QFile csv(csvPath);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QVERIFY(csv.readAll().contains("120,1969,P"));
        QCOMPARE(ui.Texts(), QStringList{QStringLiteral("The export process is now complete.")});
        QVERIFY(page.ExportReportBtn->isEnabled());

        // A failed export is reported as such, not as complete.
        ui.Messages.clear();
        // The folder does not exist, so writing the PDF fails.
        ui.pick({out.filePath(QStringLiteral("no/such/folder/x.pdf"))});
        page.ExportComboBox->setCurrentIndex(0);
        QTest::mouseClick(page.ExportReportBtn, Qt::LeftButton);
        QCOMPARE(ui.Texts().size(), 1);
        QVERIFY(ui.Texts()[0].contains(QLatin1String("could not be written")));

        // This prints the prepared report directly to a PDF, limited to pages 2 and 3.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out.filePath(QStringLiteral("printed.pdf")));
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        PrintPreparedReport(*page.ReportPreview->Report(), printer);
        QFile pdf(out.filePath(QStringLiteral("printed.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        // Each page object is counted by "/Type /Page" followed by a newline, carriage return or
        // space, which leaves out "/Type /Pages"; pages 2 and 3 give exactly 2.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
                 qsizetype(2));
    }

    // An export that was cancelled says nothing; the save dialog keeps its
    // question before replacing a file.
    void cancelledExportSaysNothing()
    {
        tPageFixture f;
        TReportsPage page(f.S);
        page.LoadReportList();
        page.ReportListBox->setCurrentRow(Row(page.ReportListBox, QStringLiteral("Coin inventory")));
        page.ReportTabControl->setCurrentWidget(page.PreviewTab);
        // An empty pick acts as a cancelled save dialog.
        ui.pick({});
        QTest::mouseClick(page.ExportReportBtn, Qt::LeftButton);
        // The one dialog that was opened asked before replacing an existing file.
        QCOMPARE(ui.FileRequests.size(), size_t(1));
        QVERIFY(ui.FileRequests[0].ConfirmOverwrite);
        QVERIFY(ui.Messages.empty());
        QVERIFY(page.ExportReportBtn->isEnabled());
    }

    // The corner buttons choose the panes; the bin's button and pane are
    // there only while the bin holds entries.
    void cornerButtonsAndTheBinPane()
    {
        tPageFixture f;
        TReportsPage page(f.S);
        page.LoadReportList();
        QList<int> counts;
        // This connects after LoadReportList, so only emissions from ShowBinCount are recorded.
        connect(&page, &TReportsPage::BinCountChanged, this, [&](int n) { counts << n; });
        // With nothing in the bin, the bin button is hidden and the description button is shown
        // pressed.
        page.ShowBinCount();
        QVERIFY(page.ReportBinCornerButton->isHidden());
        QCOMPARE(page.DescriptionCornerButton->property("StyleLookup").toString(), QStringLiteral("CornerButtonStyleDown"));
        QTest::mouseClick(page.PreviewCornerButton, Qt::LeftButton);
        QCOMPARE(page.ReportTabControl->currentWidget(), page.PreviewTab);
        QCOMPARE(page.PreviewCornerButton->property("StyleLookup").toString(), QStringLiteral("CornerButtonStyleDown"));
        QCOMPARE(page.DescriptionCornerButton->property("StyleLookup").toString(), QStringLiteral("CornerButtonStyleUp"));
        QCOMPARE(page.PreviewCornerButton->width(), 133);

        // Two entries are marked, so the next ShowBinCount reports 2 and shows the bin button.
        f.S.CoinList[3]->InBin = true;
        f.S.CoinList[7]->InBin = true;
        page.ShowBinCount();
        QCOMPARE(counts.last(), 2);
        QVERIFY(!page.ReportBinCornerButton->isHidden());
        QTest::mouseClick(page.ReportBinCornerButton, Qt::LeftButton);
        QTableWidget *grid = page.BinPane->BinGrid;
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(page.ReportBinCornerButton->width(), 123);

        // Moved columns keep their content.
        grid->horizontalHeader()->moveSection(0, 5);
        // After the move, logical column 0 keeps its header and its cells, although it now sits at
        // visual position 5.
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Item"));
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("4"));
        QCOMPARE(grid->horizontalHeader()->visualIndex(0), 5);

        // Removing rows: the last one clamps the current row, and the
        // last entry out brings the description back.
        grid->setCurrentCell(1, 0);
        QTest::mouseClick(page.BinPane->RemoveFromBinBtn, Qt::LeftButton);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->currentRow(), 0);
        // Removing the last entry sends 0, hides the bin button, returns to the description tab
        // and marks the data modified.
        QTest::mouseClick(page.BinPane->RemoveFromBinBtn, Qt::LeftButton);
        QCOMPARE(counts.last(), 0);
        QVERIFY(page.ReportBinCornerButton->isHidden());
        QCOMPARE(page.ReportTabControl->currentWidget(), page.DescriptionTab);
        QVERIFY(f.S.DataModified);
    }

    // The bin's pictures: the entry's own, or its series' (through the
    // main window's picture paths); a missing file hides its box.
    void binPicturesOfTheCurrentRow()
    {
        tPageFixture f;
        QTemporaryDir pics;
        const QString obverse = pics.filePath(QStringLiteral("obv.png"));
        const QString series = pics.filePath(QStringLiteral("series.png"));
        QImage img(40, 40, QImage::Format_RGB32);
        img.fill(Qt::red);
        // Real image files are needed because a picture whose file is missing hides its box.
        QVERIFY(img.save(obverse) && img.save(series));
        tCoinInfo &coin = *f.S.CoinList[0];
        coin.InBin = true;
        coin.Obverse = obverse;
        // This file is never created, so the reverse box stays hidden in coin-pictures mode.
        coin.Reverse = pics.filePath(QStringLiteral("gone.png"));
        TReportsPage page(f.S);
        page.resize(1000, 700);
        page.show();
        // The stub has no front series picture and returns the series image for the back, so
        // series mode shows only the reverse box.
        page.BinPane->SeriesPicturePath = [&](const tnodeinfo &, bool front) { return front ? QString() : series; };
        page.ShowBinCount();
        QTest::mouseClick(page.ReportBinCornerButton, Qt::LeftButton);
        TReportBinPane *bin = page.BinPane;
        QVERIFY(bin->CoinPicturesRadio->isChecked());
        QVERIFY(bin->ObverseBinImage->isVisible());
        QCOMPARE(bin->ObverseBinImage->property("PicturePath").toString(), obverse);
        QVERIFY(!bin->ReverseBinImage->isVisible());
        bin->SeriesPicturesRadio->setChecked(true);
        QVERIFY(!bin->ObverseBinImage->isVisible());
        QVERIFY(bin->ReverseBinImage->isVisible());
        QCOMPARE(bin->ReverseBinImage->property("PicturePath").toString(), series);
    }

private:
    // One scripted interface serves every test; init reinstalls it and resets it.
    tScriptedUi ui{tScriptedUi::tUnscripted::FirstButton};
};

QTEST_MAIN(tst_ReportsPage)
#include "tst_reportspage.moc"
