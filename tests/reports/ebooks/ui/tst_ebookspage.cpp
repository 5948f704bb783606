// The eBooks page over a real PDF written for the test: opening at the
// bound page, the search across pages, eLink and saving, printing, the setup
// window, and a file that is not a PDF.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "reports/ebooks/ebookindex.h"
#include "reports/ebooks/ui/ebookspage.h"
#include "reports/ebooks/ui/pdfpageview.h"
#include "reports/ebooks/ui/setupebookform.h"
#include "support/pdffixture.h"
#include "support/scriptedui.h"

namespace {

// The index binds Cents, and Dimes starts unbound.
constexpr int32_t Cents = 1000001;
constexpr int32_t Dimes = 1000002;

// A folder with two catalogues: "Coins" (three pages, cents bound to page 2)
// and "Notes" (one page, nothing bound).
struct tShelf {
    // A temporary folder, removed along with the fixture, that holds both PDFs and the index.
    QTemporaryDir Dir;
    qint64 CoinsSize = 0;
    tShelf()
    {
        // Coins.pdf gets three pages. Page 2 holds both abc and ABC, which the search test steps
        // through, and page 1's abc lies before the bound page. The file's byte size is kept for
        // the index and for the expected bytes after saving.
        CoinsSize = WriteTestPdf(Dir.filePath(QStringLiteral("Coins.pdf")),
                                 {{QStringLiteral("Half cents abc")},
                                  {QStringLiteral("Large cents abc"), QStringLiteral("Small cents ABC")},
                                  {QStringLiteral("Morgan dollars")}},
                                 QStringLiteral("Coins of the world"));
        WriteTestPdf(Dir.filePath(QStringLiteral("Notes.pdf")), {{QStringLiteral("Notes")}});
        // The index binds Cents to page 2 of Coins; Notes gets no index file.
        WriteEbookIndex(Dir.filePath(QStringLiteral("Coins.eBook")), CoinsSize, {Cents}, {2});
    }
};

struct tPageFixture {
    tShelf Shelf;
    // Scripted dialogs: tests queue answers with answer() and read the shown messages back through
    // Texts and Messages.
    tScriptedUi Ui;
    tMainState State;
    tnodeinfo *CentsNode = nullptr;
    tnodeinfo *DimesNode = nullptr;
    std::unique_ptr<TEbooksPage> Page;
    // Counts RenderTree signals, which the eLink test checks.
    int Renders = 0;
    tPageFixture()
    {
        CentsNode = AddChildNode(State.EntireCollection.get(), Cents);
        DimesNode = AddChildNode(State.EntireCollection.get(), Dimes);
        // The page finds its books through this folder, trailing slash included.
        State.EbooksRedirect = Shelf.Dir.path() + QLatin1Char('/');
        // Cents is selected before the page is built, so the first book list is laid out for
        // Cents.
        State.SelectedTreeNode = CentsNode;
        QObject::connect(State.Events.get(), &tStateEvents::RenderTree, [this] { ++Renders; });
        Page = std::make_unique<TEbooksPage>(State);
        // The page is shown at a fixed size before loading, so the fit-width checks compare real
        // widget widths.
        Page->resize(1000, 700);
        Page->show();
        Page->LoadEbooks();
    }
    void Select(tnodeinfo *node)
    {
        State.SelectedTreeNode = node;
        // Changes the selected node and rebuilds the book list for it.
        Page->SetUpBookList();
    }
    QString Hit() const
    {
        TPdfPageView *v = Page->EbookPdfView;
        // The view's page is one-based while the document's index is zero-based, and HitEnd is
        // inclusive, hence the +1 in the length.
        return Page->EbookPdfDocument->getSelectionAtIndex(v->Page() - 1, v->HitStart(), v->HitEnd() - v->HitStart() + 1).text();
    }
    void Search(const QString &text)
    {
        // Each search starts from the page on show, since the from-page button is pressed.
        Page->eBookSearchEdit->setEditText(text);
        QTest::mouseClick(Page->SearchFromPageButton, Qt::LeftButton);
    }
};

} // namespace

class tst_EbooksPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensTheBookAtTheBoundPage()
    {
        tPageFixture f;
        QCOMPARE(f.Page->BookListBox->count(), 2);
        // "(Page 2)" marks the book bound to the selected series, and that book is picked at once.
        QCOMPARE(f.Page->BookListBox->item(0)->text(), QStringLiteral("Coins (Page 2)"));
        QCOMPARE(f.Page->BookListBox->item(1)->text(), QStringLiteral("Notes"));
        QCOMPARE(f.Page->BookListBox->currentRow(), 0);
        // The change handler is called by hand to open the picked book.
        f.Page->BookListBoxChange();
        QCOMPARE(f.Page->eBookPageEdit->value(), 2);
        QCOMPARE(f.Page->EbookPdfView->Page(), 2);
        QCOMPARE(f.Page->PageOfLabel->text(), QStringLiteral("Page (of 3)"));
        // The active book number is one-based: row 0 is book 1.
        QCOMPARE(f.Page->Library.CurrentlyActiveBook, 1);
        QCOMPARE(f.Page->Library.CurrentlyActivePage, 2);
        QCOMPARE(f.Page->BookmarkBox->count(), 0);  // the PDF has no outline
        // Fit width leaves the page as wide as the area allows.
        QVERIFY(f.Page->EbookPdfView->width() <= f.Page->eBookScrollBox->width());
        QVERIFY(f.Page->EbookPdfView->width() > f.Page->eBookScrollBox->width() / 2);

        // A series the book does not bind: every book grey, the picked one
        // opens at its first page.
        f.Select(f.DimesNode);
        // With the series unbound, nothing is picked and no book shows a page suffix.
        QCOMPARE(f.Page->BookListBox->currentRow(), -1);
        QCOMPARE(f.Page->BookListBox->item(0)->text(), QStringLiteral("Coins"));
        f.Page->BookListBox->setCurrentRow(1);
        QCOMPARE(f.Page->PageOfLabel->text(), QStringLiteral("Page (of 1)"));
        QCOMPARE(f.Page->eBookPageEdit->value(), 1);
    }

    void focusedBookWinsOverThePicker()
    {
        tPageFixture f;
        // IndicateEBook is one-based. With it set, picking Notes is undone and Coins reopens at
        // the page kept active, 3.
        f.State.IndicateEBook = 1;  // Coins
        f.Page->Library.CurrentlyActivePage = 3;
        f.Select(f.DimesNode);
        f.Page->BookListBox->setCurrentRow(1);  // the user picks Notes
        QCOMPARE(f.Page->BookListBox->currentRow(), 0);
        QCOMPARE(f.Page->PageOfLabel->text(), QStringLiteral("Page (of 3)"));
        QCOMPARE(f.Page->eBookPageEdit->value(), 3);
        // Going back to Cents opens Coins at its bound page 2 rather than the kept page 3.
        f.Select(f.CentsNode);
        f.Page->BookListBoxChange();
        QCOMPARE(f.Page->eBookPageEdit->value(), 2);
    }

    void searchGoesThroughTheHitsThenLaterPages()
    {
        tPageFixture f;
        f.Page->BookListBoxChange();
        // Surrounding spaces are dropped, and the search starts on the shown page 2, so page 1's
        // abc is passed over.
        f.Search(QStringLiteral("  abc "));
        QCOMPARE(f.Page->EbookPdfView->Page(), 2);
        QCOMPARE(f.Hit(), QStringLiteral("abc"));
        const int first = f.Page->EbookPdfView->HitStart();
        // Repeating the search moves to the next hit on the same page, and matching ignores case.
        f.Search(QStringLiteral("abc"));
        QCOMPARE(f.Page->EbookPdfView->Page(), 2);
        QCOMPARE(f.Hit(), QStringLiteral("ABC"));
        QVERIFY(f.Page->EbookPdfView->HitStart() > first);
        // Nothing after it, and the search does not wrap to page 1.
        f.Ui.answer(QStringLiteral("OK"));
        f.Search(QStringLiteral("abc"));
        QCOMPARE(f.Ui.Texts(), QStringList{QStringLiteral("The search text was not found in the eBook")});
        QCOMPARE(f.Page->EbookPdfView->Page(), 2);
        // After a miss, the button row is back and the search row is hidden.
        QVERIFY(!f.Page->eBookButtonsLayout->isHidden());
        QVERIFY(f.Page->eBookSearchLayout->isHidden());

        // From page 2 the search moves on to page 3 and turns the page box with it.
        f.Search(QStringLiteral("MORGAN"));
        QCOMPARE(f.Page->EbookPdfView->Page(), 3);
        QCOMPARE(f.Page->eBookPageEdit->value(), 3);
        QCOMPARE(f.Hit(), QStringLiteral("Morgan"));
        // Editing the text drops the hit; so does another page.
        f.Page->eBookSearchEdit->setEditText(QStringLiteral("Morga"));
        QCOMPARE(f.Page->EbookPdfView->HitStart(), -1);

        QStringList history;
        for (int i = 0; i < f.Page->eBookSearchEdit->count(); ++i)
            history << f.Page->eBookSearchEdit->itemText(i);
        // The history holds each trimmed text once, newest first: three abc searches leave one
        // entry.
        QCOMPARE(history, (QStringList{"MORGAN", "abc"}));
    }

    void eLinkBindsTheShownPageAndSaves()
    {
        tPageFixture f;
        f.Select(f.DimesNode);
        f.Page->BookListBox->setCurrentRow(0);  // Coins
        f.Page->eBookPageEdit->setValue(3);
        // eLink binds the selected series, Dimes, to the shown page of the picked book, marks the
        // book as modified and asks for a tree redraw.
        QTest::mouseClick(f.Page->eLinkButton, Qt::LeftButton);
        QCOMPARE(f.Page->BookListBox->item(0)->text(), QStringLiteral("Coins (Page 3)"));
        QVERIFY(f.Page->Library.Books[0].Modified);
        QVERIFY(f.Renders > 0);
        // Again with another page: one binding, the later page.
        f.Page->eBookPageEdit->setValue(1);
        // Binding the same series again replaces its page, so the saved index holds Cents on page
        // 2 and Dimes on page 1.
        QTest::mouseClick(f.Page->eLinkButton, Qt::LeftButton);
        // Saving clears every modified flag, and the file is compared byte for byte with an index
        // built from the same PDF size.
        f.Page->SaveEbookIndexes();
        QVERIFY(!AnyEbookModified(f.Page->Library));
        QFile index(f.Shelf.Dir.filePath(QStringLiteral("Coins.eBook")));
        QVERIFY(index.open(QIODevice::ReadOnly));
        QCOMPARE(index.readAll(), EbookIndexBytes(f.Shelf.CoinsSize, {Cents, Dimes}, {2, 1}));
    }

    void eLinkWithoutAPickedBookDoesNothing()
    {
        tPageFixture f;
        f.Select(f.DimesNode);
        QCOMPARE(f.Page->BookListBox->currentRow(), -1);
        // No book is picked, so eLink has nothing to bind to and changes nothing.
        QTest::mouseClick(f.Page->eLinkButton, Qt::LeftButton);
        QVERIFY(!AnyEbookModified(f.Page->Library));
    }

    void savingReportsTheBooksThatFailed()
    {
        tPageFixture f;
        // A file name inside a missing folder makes the write fail: one message names the file,
        // and the book stays modified.
        f.Page->Library.Books[0].EbookFileName = f.Shelf.Dir.filePath(QStringLiteral("gone/Coins.eBook"));
        f.Page->Library.Books[0].Modified = true;
        f.Ui.answer(QStringLiteral("OK"));
        f.Page->SaveEbookIndexes();
        QCOMPARE(f.Ui.Messages.size(), size_t(1));
        QVERIFY(f.Ui.Texts().front().contains(QStringLiteral("Coins.eBook")));
        QVERIFY(f.Page->Library.Books[0].Modified);
    }

    void printsTheChosenPagesAndCopies_data()
    {
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QList<int>>("shown");
        // Worked: two copies of pages 2 to 3 print 2, 3, 2, 3 collated and 2, 2, 3, 3 otherwise.
        // The spin box signals only on a change, so the second run records 3 alone, which reads 2,
        // 3 after the starting page is prepended.
        QTest::newRow("collated") << true << QList<int>{2, 3, 2, 3};
        QTest::newRow("not collated") << false << QList<int>{2, 3};
    }
    void printsTheChosenPagesAndCopies()
    {
        QFETCH(bool, collate);
        QFETCH(QList<int>, shown);
        tPageFixture f;
        f.Page->BookListBoxChange();
        const QString out = f.Shelf.Dir.filePath(QStringLiteral("printed.pdf"));
        int dialogPages = 0;
        // Replaces the dialog. It receives the printer and the page count and returns false unless
        // the range was preset to the shown page. It then sends output to a PDF file with pages 2
        // to 3, two copies and the row's collation.
        f.Page->ChoosePrinter = [&](QPrinter &printer, int pageCount) {
            dialogPages = pageCount;
            if (printer.fromPage() != 2 || printer.toPage() != 2)
                return false;  // the dialog offers the shown page
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(out);
            printer.setResolution(72);  // small sheets keep the test quick
            printer.setFromTo(2, 3);
            printer.setCopyCount(2);
            printer.setCollateCopies(collate);
            return true;
        };
        QList<int> pages;
        // Records each page the box moves to while printing.
        connect(f.Page->eBookPageEdit, &QSpinBox::valueChanged, this, [&pages](int p) { pages << p; });
        QTest::mouseClick(f.Page->PrintEbookButton, Qt::LeftButton);
        QCOMPARE(dialogPages, 3);
        // The page box follows the sheets (it reports a change only).
        pages.prepend(2);
        QCOMPARE(pages, shown);
        QPdfDocument printed;
        QCOMPARE(printed.load(out), QPdfDocument::Error::None);
        // Two copies of two pages give four sheets in either order.
        QCOMPARE(printed.pageCount(), 4);
    }

    void cancelledPrintDialogPrintsNothing()
    {
        tPageFixture f;
        f.Page->BookListBoxChange();
        // A false from the chooser cancels, and the page box stays on 2.
        f.Page->ChoosePrinter = [](QPrinter &, int) { return false; };
        QTest::mouseClick(f.Page->PrintEbookButton, Qt::LeftButton);
        QCOMPARE(f.Page->eBookPageEdit->value(), 2);
    }

    void setupWindowEditsEveryBook()
    {
        tPageFixture f;
        f.Page->BookListBoxChange();
        // SetupForm() returns the window while it is open and null once it closes.
        f.Page->SetupEbookClick();
        TSetupEbookForm *form = f.Page->SetupForm();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Orvanta: eBook Setup"));
        // There is one row per book, showing its page for the selected series Cents: 2 for Coins,
        // empty for Notes.
        QCOMPARE(form->EditList[0]->text(), QStringLiteral("2"));
        QCOMPARE(form->EditList[1]->text(), QString());
        // Clear Coins' page, give Notes page 1, focus Notes.
        form->EditList[0]->clear();
        // Typing drops the letter and stops at four digits.
        QTest::keyClicks(form->EditList[1], QStringLiteral("1x2345"));
        QCOMPARE(form->EditList[1]->text(), QStringLiteral("1234"));
        form->EditList[1]->setText(QStringLiteral("1"));
        // Checking the second box unchecks the first, so one book at a time is focused. Accepting
        // then sets IndicateEBook to 2, the one-based number of Notes.
        QTest::mouseClick(form->CheckBoxList[0], Qt::LeftButton);
        QTest::mouseClick(form->CheckBoxList[1], Qt::LeftButton);
        QVERIFY(!form->CheckBoxList[0]->isChecked());
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // QTRY is used because the form goes away only after the click returns.
        QTRY_VERIFY(!f.Page->SetupForm());
        // A cleared page unbinds to 0. Cents stays marked indexed through its Notes binding, while
        // Dimes has no binding anywhere.
        QCOMPARE(BoundPage(f.Page->Library.Books[0], Cents), 0);
        QCOMPARE(BoundPage(f.Page->Library.Books[1], Cents), 1);
        QCOMPARE(f.State.IndicateEBook, 2);
        QVERIFY(f.CentsNode->eIndexed);
        QVERIFY(!f.DimesNode->eIndexed);
        QCOMPARE(f.Page->BookListBox->item(0)->text(), QStringLiteral("Notes (Page 1)"));

        // Cancel changes nothing.
        f.Page->SetupEbookClick();
        f.Page->SetupForm()->EditList[1]->setText(QStringLiteral("9"));
        // Button3 cancels, so the typed 9 is dropped.
        QTest::mouseClick(f.Page->SetupForm()->Button3, Qt::LeftButton);
        QTRY_VERIFY(!f.Page->SetupForm());
        QCOMPARE(BoundPage(f.Page->Library.Books[1], Cents), 1);
    }

    void aFileThatIsNotAPdfIsReported()
    {
        tPageFixture f;
        // Overwrites Coins.pdf with plain text after the library has loaded, so opening it fails.
        QFile bad(f.Shelf.Dir.filePath(QStringLiteral("Coins.pdf")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("this is not a PDF");
        bad.close();
        f.Ui.answer(QStringLiteral("OK"));
        f.Page->BookListBoxChange();
        QCOMPARE(f.Ui.Messages.size(), size_t(1));
        QVERIFY(f.Ui.Texts().front().startsWith(QStringLiteral("This eBook could not be opened")));
        // A failed open leaves no pages and the button row showing, and eLink then binds nothing.
        QCOMPARE(f.Page->PageOfLabel->text(), QStringLiteral("Page (of 0)"));
        QVERIFY(!f.Page->eBookButtonsLayout->isHidden());
        // A book that is not shown has no page to bind.
        QTest::mouseClick(f.Page->eLinkButton, Qt::LeftButton);
        QVERIFY(!AnyEbookModified(f.Page->Library));
    }
};

// Uses a full application, which the widgets need.
QTEST_MAIN(tst_EbooksPage)
#include "tst_ebookspage.moc"
