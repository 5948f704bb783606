/*
 * Builds and drives the eBooks page: a left panel with the book picker, bookmark list, page box,
 * zoom bar, fit, print, eLink and search controls, and a scroll box holding the PDF page view.
 * Picking a book opens its PDF only when the file differs from openFile_ or the document is not
 * Ready, then sets the page range, fills Bookmarks from the PDF outline and fits the page to the
 * width. Bookmarks, search hits and printing all move the page by setting the page box, and
 * eBookPageEditChange then moves the view and records Library.CurrentlyActivePage. Search and
 * print run page by page with processEvents, so tBusyControls and the swapped button and search
 * panels keep other actions out meanwhile.
 */
#include "reports/ebooks/ui/ebookspage.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

#include "core/model/currproc.h"
#include "core/program/epicmessage.h"
#include "core/program/log.h"
#include "platform/uiservices.h"
#include "reports/ebooks/ui/pdfpageview.h"
#include "reports/ebooks/ui/setupebookform.h"

namespace {

// Sets the Qt object name and returns the same pointer, so a widget can be created, named and
// stored in one expression.
template <class T>
T *Named(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Section heading for the left panel: the label's own font, set to 14 pixels and bold.
QLabel *Caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPixelSize(14);
    f.setBold(true);
    label->setFont(f);
    return label;
}

constexpr int ZoomSteps = 100;  // the zoom bar counts hundredths

// While a search or a print job lets window events run between pages, the
// controls that would open another book or move the page stay disabled.
class tBusyControls {
public:
    // Disables each widget at once, and the destructor enables all of them again when the scope
    // ends, an early return included; the enabling is unconditional, so a widget that was disabled
    // before also comes back enabled.
    explicit tBusyControls(std::initializer_list<QWidget *> widgets) : widgets_(widgets)
    {
        for (QWidget *w : widgets_)
            w->setEnabled(false);
    }
    ~tBusyControls()
    {
        for (QWidget *w : widgets_)
            w->setEnabled(true);
    }
    // Not copyable, because a copy's destructor would enable the widgets a second time.
    tBusyControls(const tBusyControls &) = delete;
    tBusyControls &operator=(const tBusyControls &) = delete;

private:
    std::vector<QWidget *> widgets_;
};

// Default for ChoosePrinter: the standard print dialog limited to pages 1..pageCount, offering a
// page range and collated copies; returns true only when the user accepts. The ModalScope lives
// for the dialog's whole run.
bool DefaultPrintDialog(QPrinter &printer, int pageCount, QWidget *parent)
{
    platform::ModalScope modal;
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

TEbooksPage::TEbooksPage(tMainState &state, QWidget *parent) : QWidget(parent), State(state)
{
    setObjectName(QStringLiteral("EbooksPage"));
    // The document is a child of the page; the view is made without a parent and handed to the
    // scroll box below.
    EbookPdfDocument = Named(new QPdfDocument(this), "FPdf1");

    auto *h = new QHBoxLayout(this);
    auto *leftPanel = Named(new QWidget(this), "eBookListPanel");
    // The left column keeps 300 pixels; the scroll box, added with stretch 1, takes the rest of
    // the width.
    leftPanel->setFixedWidth(300);
    auto *left = new QVBoxLayout(leftPanel);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(Caption(QStringLiteral("eBooks"), leftPanel));
    BookListBox = Named(new QListWidget(leftPanel), "BookListBox");
    BookListBox->setIconSize(QSize(32, 32));
    // The book list and the bookmarks share the column's height in the ratio 2 to 3.
    left->addWidget(BookListBox, 2);
    left->addWidget(Caption(QStringLiteral("Bookmarks"), leftPanel));
    BookmarkBox = Named(new QListWidget(leftPanel), "BookmarkBox");
    left->addWidget(BookmarkBox, 3);

    eBookButtonsLayout = Named(new QWidget(leftPanel), "eBookButtonsLayout");
    auto *bar = new QGridLayout(eBookButtonsLayout);
    bar->setContentsMargins(0, 0, 0, 0);
    PageOfLabel = Named(new QLabel(QStringLiteral("Page (of 0)"), eBookButtonsLayout), "Label9");
    eBookPageEdit = Named(new QSpinBox(eBookButtonsLayout), "eBookPageEdit");
    // Until a book is open, the page box can only hold 1.
    eBookPageEdit->setRange(1, 1);
    eLinkButton = Named(new QPushButton(QStringLiteral("eLink"), eBookButtonsLayout), "eLinkButton");
    eLinkButton->setToolTip(QStringLiteral("Click to link the current page with the currently selected series"));
    bar->addWidget(PageOfLabel, 0, 0);
    bar->addWidget(eBookPageEdit, 0, 1);
    bar->addWidget(eLinkButton, 0, 2);
    PDFzoomBar = Named(new QSlider(Qt::Horizontal, eBookButtonsLayout), "PDFzoomBar");
    // The slider works in integers, so the zoom factor range is scaled by ZoomSteps, e.g. a factor
    // of 1.25 sits at 125; it starts at the smallest zoom.
    PDFzoomBar->setRange(static_cast<int>(EbookZoomMin * ZoomSteps), static_cast<int>(EbookZoomMax * ZoomSteps));
    PDFzoomBar->setValue(static_cast<int>(EbookZoomMin * ZoomSteps));
    PDFzoomBar->setToolTip(QStringLiteral("Click to adjust the image zoom level"));
    bar->addWidget(new QLabel(QStringLiteral("Zoom"), eBookButtonsLayout), 1, 0);
    bar->addWidget(PDFzoomBar, 1, 1, 1, 2);
    ZoomPFDFw = Named(new QPushButton(QStringLiteral("Fit width"), eBookButtonsLayout), "ZoomPFDFw");
    ZoomPFDFh = Named(new QPushButton(QStringLiteral("Fit height"), eBookButtonsLayout), "ZoomPFDFh");
    PrintEbookButton = Named(new QPushButton(QStringLiteral("Print"), eBookButtonsLayout), "PrintEbookButton");
    bar->addWidget(ZoomPFDFw, 2, 0);
    bar->addWidget(ZoomPFDFh, 2, 1);
    bar->addWidget(PrintEbookButton, 2, 2);
    eBookSearchEdit = Named(new QComboBox(eBookButtonsLayout), "eBookSearchEdit");
    eBookSearchEdit->setEditable(true);
    eBookSearchEdit->setInsertPolicy(QComboBox::NoInsert);
    eBookSearchEdit->setMaxVisibleItems(20);
    SearchFromPageButton = Named(new QToolButton(eBookButtonsLayout), "SpeedButton1");
    SearchFromPageButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SearchFromPageButton->setToolTip(QStringLiteral("Search the eBook from the shown page"));
    bar->addWidget(eBookSearchEdit, 3, 0, 1, 2);
    bar->addWidget(SearchFromPageButton, 3, 2);
    left->addWidget(eBookButtonsLayout);

    eBookSearchLayout = Named(new QWidget(leftPanel), "eBookSearchLayout");
    auto *search = new QVBoxLayout(eBookSearchLayout);
    search->setContentsMargins(0, 0, 0, 0);
    SearchStatusLabel = Named(new QLabel(eBookSearchLayout), "Label29");
    eBookSeachProgressBar = Named(new QProgressBar(eBookSearchLayout), "eBookSeachProgressBar");
    CancelSearchButton = Named(new QPushButton(QStringLiteral("Cancel"), eBookSearchLayout), "Button6");
    search->addWidget(SearchStatusLabel);
    search->addWidget(eBookSeachProgressBar);
    search->addWidget(CancelSearchButton);
    left->addWidget(eBookSearchLayout);
    // The search panel takes the button panel's place only while a search runs;
    // SearchFromPageButtonClick swaps the two.
    eBookSearchLayout->hide();
    h->addWidget(leftPanel);

    eBookScrollBox = Named(new QScrollArea(this), "eBookScrollBox");
    eBookScrollBox->setFrameShape(QFrame::StyledPanel);
    eBookScrollBox->setAlignment(Qt::AlignCenter);
    EbookPdfView = Named(new TPdfPageView, "FPdfView1");
    EbookPdfView->SetDocument(EbookPdfDocument);
    // setWidget makes the scroll box the view's owner.
    eBookScrollBox->setWidget(EbookPdfView);
    h->addWidget(eBookScrollBox, 1);

    // Each control with its handler.
    connect(BookListBox, &QListWidget::currentRowChanged, this, [this] { BookListBoxChange(); });
    connect(BookmarkBox, &QListWidget::currentRowChanged, this, [this] { BookmarkBoxChange(); });
    connect(eBookPageEdit, &QSpinBox::valueChanged, this, [this] { eBookPageEditChange(); });
    // Slider value back to a factor: 150 gives 1.5.
    connect(PDFzoomBar, &QSlider::valueChanged, this,
            [this](int value) { EbookPdfView->SetZoom(static_cast<double>(value) / ZoomSteps); });
    // Both fit buttons share one handler; true fits the width, false the height.
    connect(ZoomPFDFw, &QPushButton::clicked, this, [this] { ZoomPFDFwClick(true); });
    connect(ZoomPFDFh, &QPushButton::clicked, this, [this] { ZoomPFDFwClick(false); });
    connect(PrintEbookButton, &QPushButton::clicked, this, [this] { PrintEbookButtonClick(); });
    connect(eLinkButton, &QPushButton::clicked, this, [this] { eLinkButtonClick(); });
    connect(SearchFromPageButton, &QToolButton::clicked, this, [this] { SearchFromPageButtonClick(); });
    // Enter in the search box searches; the box takes the key so that it
    // neither adds an item of its own nor passes the key on.
    // The keys reach the box, which hands them to its line edit unfiltered.
    eBookSearchEdit->installEventFilter(this);
    eBookSearchEdit->lineEdit()->installEventFilter(this);
    // Any edit of the search text drops the shown hit.
    connect(eBookSearchEdit, &QComboBox::editTextChanged, this, [this] {
        CurrProcGuard guard(Blocks::EbookSearchEditChange);
        // Clears only when a hit is shown, so typing with no hit on show leaves the view
        // untouched.
        if (EbookPdfView->HitStart() != -1)
            EbookPdfView->SetHit(-1, -1);
    });
    // Only raises the flag; the running search reads it in its progress callback after each page.
    connect(CancelSearchButton, &QPushButton::clicked, this, [this] { CancelEbookSearch = true; });
    // A hit belongs to its page, so any page change drops it.
    connect(EbookPdfView, &TPdfPageView::PageChanged, this, [this] { EbookPdfView->SetHit(-1, -1); });
}

// Catches Return and Enter on the box or its line edit, runs the search and swallows the key;
// every other event goes the usual way.
bool TEbooksPage::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == eBookSearchEdit || watched == eBookSearchEdit->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SearchFromPageButtonClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Qt deletes children in creation order and the document was made first, so without this explicit
// delete the view would outlive the document.
TEbooksPage::~TEbooksPage()
{
    // The view is the scroll box's; the document must outlive its last paint.
    delete eBookScrollBox->takeWidget();
}

int32_t TEbooksPage::SelectedSeries() const
{
    // 0 when no tree node is selected, else the node's CoinType.
    return State.SelectedTreeNode ? State.SelectedTreeNode->CoinType : 0;
}

// Reads the library from the eBooks folder, shows the tab only when it holds a book (if ShowTab is
// set), then refills the picker.
void TEbooksPage::LoadEbooks()
{
    ::LoadEbooks(Library, State.EbooksRedirect);
    if (ShowTab)
        ShowTab(!Library.Books.empty());
    SetUpBookList();
}

void TEbooksPage::SetUpBookList()
{
    // Blocked so that neither the clearing nor the final selection opens a book through
    // BookListBoxChange.
    const QSignalBlocker block(BookListBox);
    BookListBox->clear();
    Picker = ::SetUpBookList(Library, SelectedSeries());
    for (const tBookPickerItem &entry : Picker.Items) {
        auto *item = new QListWidgetItem(entry.Text, BookListBox);
        if (BookIcon)
            item->setIcon(BookIcon(entry.Bound));
        // Books that bind the selected series are drawn black, the others grey; each row keeps the
        // entry's Book in UserRole.
        item->setForeground(QColor::fromRgba(entry.Bound ? 0xFF000000 : 0xFF808080));
        item->setData(Qt::UserRole, entry.Book);
    }
    BookListBox->setCurrentRow(Picker.Selected);
}

void TEbooksPage::BookListBoxChange()
{
    CurrProcGuard guard(Blocks::BookListBoxChange);
    // Blocked because this method sets the row itself.
    const QSignalBlocker blockPicker(BookListBox);
    const int32_t series = SelectedSeries();
    // IndicateEBook counts from 1 and the picker's Book from 0, hence the +1; without an indicated
    // eBook, an empty selection falls to the first row.
    if (State.IndicateEBook >= 1) {
        for (size_t r = 0; r < Picker.Items.size(); ++r)
            if (Picker.Items[r].Book + 1 == State.IndicateEBook)
                BookListBox->setCurrentRow(static_cast<int>(r));
    } else if (BookListBox->currentRow() < 0 && BookListBox->count() > 0) {
        BookListBox->setCurrentRow(0);
    }
    // EbookToOpen picks the book and page; a Book below 1 means there is nothing to open, and the
    // page stays as it was.
    const tEbookTarget target = EbookToOpen(Library, Picker, BookListBox->currentRow(), State.IndicateEBook, series);
    if (target.Book < 1)
        return;
    Library.CurrentlyActiveBook = target.Book;
    const tEbook &book = Library.Books[static_cast<size_t>(target.Book - 1)];

    // The view stays disabled while the document may be reloaded.
    EbookPdfView->setEnabled(false);
    // Reopens only when another file is picked or the last load did not end Ready; the same book
    // just moves to its target page.
    if (openFile_ != book.PDFfileName || EbookPdfDocument->status() != QPdfDocument::Status::Ready) {
        EbookPdfDocument->close();
        EbookPdfView->Reset();
        // Cleared first so that a failed load leaves no file marked open and the next pick of this
        // book tries again.
        openFile_.clear();
        // Any earlier password is dropped, so a protected book reports IncorrectPassword.
        EbookPdfDocument->setPassword(QString());
        const QPdfDocument::Error error = EbookPdfDocument->load(book.PDFfileName);
        // On failure the page controls are reset to an empty book, the view shrinks to nothing and
        // stays disabled, and the message names the title or the file.
        if (error != QPdfDocument::Error::None) {
            const QSignalBlocker blockPage(eBookPageEdit);
            eBookPageEdit->setRange(1, 1);
            PageOfLabel->setText(QStringLiteral("Page (of 0)"));
            BookmarkBox->clear();
            Bookmarks.clear();
            EbookPdfView->resize(0, 0);
            ShowEpicMessage(error == QPdfDocument::Error::IncorrectPassword
                                ? QStringLiteral("This eBook is protected by a password and cannot be shown:\n") +
                                      BookTitle(book)
                                : QStringLiteral("This eBook could not be opened:\n") + book.PDFfileName,
                            QStringLiteral("OK"));
            return;
        }
        openFile_ = book.PDFfileName;
        // The page to come is shown afresh, whatever page number the view had.
        EbookPdfView->SetPage(0);
    }
    EbookPdfView->setEnabled(true);
    const int count = EbookPdfDocument->pageCount();
    {
        const QSignalBlocker blockPage(eBookPageEdit);
        // The range keeps at least 1, so a book with no pages still leaves a valid box.
        eBookPageEdit->setRange(1, std::max(count, 1));
        PageOfLabel->setText(QStringLiteral("Page (of %1)").arg(count));
        // Only a page inside the book becomes the active page; the box still gets target.Page and
        // clamps it into its range.
        if (target.Page >= 1 && target.Page <= count)
            Library.CurrentlyActivePage = target.Page;
        eBookPageEdit->setValue(target.Page);
    }

    {
        // The outline is flattened into Bookmarks, with the Title and Page roles passed as
        // numbers; the model is local and only the flat copy stays.
        CurrProcGuard bookmarks(Blocks::AddBookmarkChildren);
        const QSignalBlocker blockMarks(BookmarkBox);
        BookmarkBox->clear();
        QPdfBookmarkModel model;
        model.setDocument(EbookPdfDocument);
        Bookmarks = FlattenBookmarks(model, static_cast<int>(QPdfBookmarkModel::Role::Title),
                                     static_cast<int>(QPdfBookmarkModel::Role::Page));
        for (const tEbookBookmark &mark : Bookmarks)
            BookmarkBox->addItem(mark.Title);
    }
    // Called by hand because the page box's signal was blocked, and only after the bookmarks are
    // filled, so that the bookmark of the shown page can be selected; then the page is fitted to
    // the width and scrolled to its top left.
    eBookPageEditChange();
    ZoomPFDFwClick(true);
    ScrollHome();
}

void TEbooksPage::BookmarkBoxChange()
{
    // Rows map one to one onto Bookmarks; setting the page box reaches the view through
    // eBookPageEditChange.
    const int row = BookmarkBox->currentRow();
    if (row < 0 || row >= static_cast<int>(Bookmarks.size()))
        return;
    eBookPageEdit->setValue(Bookmarks[static_cast<size_t>(row)].Page);
    ScrollHome();
}

void TEbooksPage::eBookPageEditChange()
{
    CurrProcGuard guard(Blocks::EbookPageEditChange);
    // Does nothing until a document is Ready.
    if (EbookPdfDocument->status() != QPdfDocument::Status::Ready)
        return;
    // The box value is capped at the page count, and the bookmark marked follows the page the view
    // really took.
    const int page = std::min(eBookPageEdit->value(), EbookPdfDocument->pageCount());
    EbookPdfView->SetPage(page);
    EbookPdfView->update();
    ShowBookmarkOfPage(EbookPdfView->Page());
    Library.CurrentlyActivePage = page;
}

void TEbooksPage::ShowBookmarkOfPage(int page)
{
    // Blocked so that marking the page's bookmark does not jump to that bookmark's own page
    // through BookmarkBoxChange.
    const QSignalBlocker block(BookmarkBox);
    BookmarkBox->setCurrentRow(BookmarkForPage(Bookmarks, page));
}

void TEbooksPage::ScrollHome()
{
    eBookScrollBox->horizontalScrollBar()->setValue(0);
    eBookScrollBox->verticalScrollBar()->setValue(0);
}

void TEbooksPage::ZoomPFDFwClick(bool width)
{
    CurrProcGuard guard(Blocks::SetPdfViewZoom);
    const QSizeF points = EbookPdfView->PageSize();
    // With no page size there is no page on show, and the zoom is left alone.
    if (points.isEmpty())
        return;
    const double zoom = width ? FitWidthZoom(eBookScrollBox->width(), points, EbookPdfView->PixelsPerInch())
                              : FitHeightZoom(eBookScrollBox->height(), points, EbookPdfView->PixelsPerInch());
    // The fit factor is rounded to the slider's hundredths, e.g. 1.237 becomes 124; the view then
    // gets the slider's value back, so the two agree even when the value is clamped or unchanged
    // and no valueChanged fires.
    PDFzoomBar->setValue(static_cast<int>(std::lround(zoom * ZoomSteps)));
    EbookPdfView->SetZoom(static_cast<double>(PDFzoomBar->value()) / ZoomSteps);
}

void TEbooksPage::SearchFromPageButtonClick()
{
    CurrProcGuard guard(Blocks::EbookSearch);
    const QString text = eBookSearchEdit->currentText().trimmed();
    // A second search waits for the first: the bar is hidden while one runs.
    if (text.isEmpty() || eBookButtonsLayout->isHidden() || EbookPdfDocument->status() != QPdfDocument::Status::Ready)
        return;
    // Reset before each run; Cancel sets it while events run.
    CancelEbookSearch = false;
    const int count = EbookPdfDocument->pageCount();
    // The bar counts the pages from the shown one to the end, e.g. page 3 of 10 gives a range of
    // 0..7.
    eBookSeachProgressBar->setRange(0, std::max(count - EbookPdfView->Page(), 0));
    eBookSeachProgressBar->setValue(0);
    eBookButtonsLayout->hide();
    eBookSearchLayout->show();
    // However the method ends, the button panel comes back and the search panel goes.
    const auto restore = qScopeGuard([this] {
        eBookButtonsLayout->show();
        eBookSearchLayout->hide();
    });
    {
        // AddSearchHistory rebuilds the history from the box items and the new text, which is put
        // back with the first item current; blocked so that the refill does not run the edit-text
        // handler.
        const QSignalBlocker block(eBookSearchEdit);
        QStringList history;
        for (int i = 0; i < eBookSearchEdit->count(); ++i)
            history << eBookSearchEdit->itemText(i);
        AddSearchHistory(history, text);
        eBookSearchEdit->clear();
        eBookSearchEdit->addItems(history);
        eBookSearchEdit->setCurrentIndex(0);
    }
    SearchStatusLabel->setText(QStringLiteral("Searching for \"%1\"...").arg(text));
    // Only the lists need disabling; the page box and buttons are hidden with their panel.
    const tBusyControls busy{BookListBox, BookmarkBox};

    // The hit on show and the text length go to SearchEbook before the hit is cleared.
    const int shown = EbookPdfView->HitStart();
    const int len = static_cast<int>(text.size());
    EbookPdfView->SetHit(-1, -1);
    // SearchEbook counts pages from 1, the document from 0, hence page - 1.
    const tEbookSearchHit hit = SearchEbook(
        count, EbookPdfView->Page(), shown, len,
        [this, &text](int page, int from) { return FindOnPage(EbookPdfDocument->getAllText(page - 1).text(), text, from); },
        [this](int done) {
            // After each page: show progress, run pending events so a Cancel click can land, and
            // return the flag that stops the search when true.
            eBookSeachProgressBar->setValue(done);
            QCoreApplication::processEvents();
            return CancelEbookSearch;
        });
    // Not found: a cancelled search ends silently; otherwise the panels are restored before the
    // message is shown.
    if (!hit.Found) {
        EbookPdfView->update();
        if (!hit.Cancelled) {
            eBookButtonsLayout->show();
            eBookSearchLayout->hide();
            ShowEpicMessage(QStringLiteral("The search text was not found in the eBook"), QStringLiteral("OK"));
        }
        return;
    }
    // Page first, then hit: the page change clears any hit through PageChanged, so the reverse
    // order would lose it. The hit is inclusive, e.g. start 10 with length 4 marks 10..13.
    eBookPageEdit->setValue(hit.Page);
    EbookPdfView->SetHit(hit.Start, hit.Start + len - 1);
}

void TEbooksPage::eLinkButtonClick()
{
    // Binds the picked book's shown page to the selected series.
    if (Library.Books.empty())
        return;
    // The book is the picked one; with nothing picked there is no book to bind.
    const int row = BookListBox->currentRow();
    if (row < 0 || row >= static_cast<int>(Picker.Items.size()) || !State.SelectedTreeNode)
        return;
    // The picker's Book counts from 0 here, unlike EbookToOpen's target.
    const int book = Picker.Items[static_cast<size_t>(row)].Book;
    // The page box speaks of the book on show; a book that did not open has
    // no page to bind.
    if (EbookPdfDocument->status() != QPdfDocument::Status::Ready ||
        openFile_ != Library.Books[static_cast<size_t>(book)].PDFfileName)
        return;
    // When ELink reports no change, nothing is refreshed.
    if (!ELink(Library, book, SelectedSeries(), eBookPageEdit->value()))
        return;
    // The tree node is marked as indexed only when the bound book is the indicated one.
    if (State.IndicateEBook == book + 1)
        State.SelectedTreeNode->eIndexed = true;
    RefreshTreeAndMenus();
}

void TEbooksPage::RefreshTreeAndMenus()
{
    // Redraws the tree, refills the picker so that colours and icons follow the new binding, and
    // updates the save menu.
    Q_EMIT State.Events->RenderTree();
    SetUpBookList();
    Q_EMIT State.Events->SetSaveMenuVisibility();
}

void TEbooksPage::DesignateIndexedeBooks()
{
    ::DesignateIndexedeBooks(State, Library);
}

void TEbooksPage::SaveEbookIndexes()
{
    // The save menu is updated either way; failures are logged on one line joined by "; " and
    // shown in one message, one per line.
    const QStringList failures = ::SaveEbookIndexes(Library);
    Q_EMIT State.Events->SetSaveMenuVisibility();
    if (!failures.isEmpty()) {
        LogEntry(QStringLiteral("eBook save failed: ") + failures.join(QStringLiteral("; ")));
        ShowEpicMessage(QStringLiteral("These eBook changes could not be saved; they are kept for the next save:\n\n") +
                            failures.join(QLatin1Char('\n')),
                        QStringLiteral("OK"));
    }
}

void TEbooksPage::PrintEbookButtonClick()
{
    CurrProcGuard guard(Blocks::PrintEbookButtonClick);
    // Needs a Ready document with at least one page.
    if (EbookPdfDocument->status() != QPdfDocument::Status::Ready || EbookPdfDocument->pageCount() < 1)
        return;
    const int count = EbookPdfDocument->pageCount();
    const QSizeF shown = EbookPdfView->PageSize();
    QPrinter printer(QPrinter::HighResolution);
    // The orientation follows the shape of the shown page, and the offered range is just the shown
    // page.
    printer.setPageOrientation(shown.width() > shown.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFromTo(EbookPdfView->Page(), EbookPdfView->Page());
    printer.setPrintRange(QPrinter::PageRange);
    printer.setCopyCount(1);
    const bool ok = ChoosePrinter ? ChoosePrinter(printer, count) : DefaultPrintDialog(printer, count, this);
    if (!ok)
        return;
    int from = 1;
    int to = count;
    // Without a page range the whole book prints; a range is clamped into 1..count with to not
    // below from, e.g. 5..50 of 20 pages prints 5..20.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::clamp(printer.fromPage(), 1, count);
        to = std::clamp(printer.toPage(), from, count);
    }
    // The copies are made here, sheet by sheet, in the order asked for; the
    // printer itself is given one copy.
    const std::vector<int> sheets = PrintSheetOrder(from, to, std::max(printer.copyCount(), 1), printer.collateCopies());
    // The printer is set to one copy so that it does not repeat what the sheet list already
    // repeats.
    printer.setCopyCount(1);
    const QString title = EbookPdfDocument->metaData(QPdfDocument::MetaDataField::Title).toString();
    // Falls back to the window title when the PDF has no title.
    printer.setDocName(title.isEmpty() ? window()->windowTitle() : title);
    QPainter painter;
    // When the printer cannot start, nothing has been printed and the user is told.
    if (!painter.begin(&printer)) {
        ShowEpicMessage(QStringLiteral("The printer could not be started."), QStringLiteral("OK"));
        return;
    }
    // Ends the print job however the loop is left.
    const auto end = qScopeGuard([&painter] { painter.end(); });
    const tBusyControls busy{BookListBox, BookmarkBox, eBookButtonsLayout};
    // The paper rectangle is in device pixels.
    const QRectF paper(0, 0, painter.device()->width(), painter.device()->height());
    bool first = true;
    for (const int page : sheets) {
        if (!first)
            printer.newPage();
        first = false;
        // Each sheet moves the page box, so the screen follows the print; the page change also
        // clears any shown hit.
        eBookPageEdit->setValue(page);
        const QRectF target = FitPageRect(EbookPdfDocument->pagePointSize(page - 1), paper);
        // Renders at a bitmap size derived from the fitted target and draws it into that
        // rectangle.
        const QImage image = EbookPdfDocument->render(page - 1, PrintBitmapSize(target.size().toSize()));
        painter.setOpacity(1);
        painter.drawImage(target, image);
        // Lets the window repaint between sheets.
        QCoreApplication::processEvents();
    }
}

TSetupEbookForm *TEbooksPage::SetupForm() const
{
    return setupForm_;
}

void TEbooksPage::SetupEbookClick()
{
    CurrProcGuard guard(Blocks::SetupEbookClick);
    // Only one setup window at a time: an open one is raised instead; the QPointer turns null once
    // the form is destroyed, and then a new one can be made.
    if (setupForm_) {
        setupForm_->raise();
        setupForm_->activateWindow();
        return;
    }
    if (!State.SelectedTreeNode)
        return;
    setupForm_ = new TSetupEbookForm(Library, *State.SelectedTreeNode, State.IndicateEBook, window());
    // The last bounds are reused only when wider than 439 pixels; an empty QRect, with no bounds
    // saved yet, has width 0 and fails the test.
    if (setupBounds_.width() > 439)
        setupForm_->setGeometry(setupBounds_);
    // Accepting stores the indicated eBook and recomputes the marks before the tree and menus are
    // redrawn.
    connect(setupForm_, &TSetupEbookForm::Accepted, this, [this](int indicate) {
        State.IndicateEBook = indicate;
        DesignateIndexedeBooks();
        RefreshTreeAndMenus();
    });
    // Closing keeps the window's place for the next open in this run.
    connect(setupForm_, &TSetupEbookForm::Closing, this, [this](const QRect &bounds) { setupBounds_ = bounds; });
    setupForm_->show();
    setupForm_->raise();
}
