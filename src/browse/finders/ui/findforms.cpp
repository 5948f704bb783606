/*
 * Builds the three finder windows and wires their controls to the searches: the text window steps
 * a series-name search forward or back and keeps a search history in the settings, the catalogue
 * window lists one country's catalogue numbers under a text filter and shows the series of the
 * current row, and the item window looks an entry up by item number. Each is a top-level child
 * window that deletes itself on close, rereads the state when shown or activated, and hands what
 * it found to the navigation steps. A filling_ or isDefaultText_ flag and signal blockers keep
 * changes the code makes itself from re-entering the handlers.
 */
#include "browse/finders/ui/findforms.h"

#include <algorithm>

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "core/model/commatext.h"
#include "core/program/settings.h"
#include "browse/coins/coingridcells.h"
#include "browse/shell/ui/mainwidgets.h"

namespace {

bool IsEnter(const QKeyEvent *k)
{
    // Both the main Return key and the keypad Enter count.
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

} // namespace

// Centres window's frame on over's frame; with over null the window stays put. Example: over at
// left 100 and 800 wide, window 400 wide, gives left 100 + (800 - 400) / 2 = 300; a window wider
// than over lands left of it.
void CentreOver(QWidget *window, const QWidget *over)
{
    if (!over)
        return;
    const QRect o = over->frameGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(o.left() + (o.width() - size.width()) / 2, o.top() + (o.height() - size.height()) / 2);
}

// ---------------------------------------------------------------------------
// Find text

TFindTextForm::TFindTextForm(tMainState &s, tNavigationSteps &nav, std::function<tFindEnvironment()> environment,
                             QWidget *parent)
    : QWidget(parent, Qt::Window), s_(s), nav_(nav), environment_(std::move(environment)), finder_(s)
{
    setObjectName(QStringLiteral("FindTextForm"));
    setWindowTitle(QStringLiteral("Orvanta: Find text"));
    // Being deleted on close, a closed window is rebuilt on next use, with the history read again.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    auto *title = Make<QLabel>("TitleLabel", QStringLiteral("Search series names for the indicated text or for the "
                                                            "indicated series number "));
    title->setWordWrap(true);
    v->addWidget(title);
    ComboEdit1 = Make<QComboBox>("ComboEdit1");
    ComboEdit1->setEditable(true);
    // The list comes only from history_ through FillDropDown; Enter is taken by the event filter
    // instead of adding the text as an item.
    ComboEdit1->setInsertPolicy(QComboBox::NoInsert);
    SetPixelFont(ComboEdit1, 20);
    v->addWidget(ComboEdit1);
    StatusLabel = Make<QLabel>("StatusLabel", FindTextPrompt);
    v->addWidget(StatusLabel);
    auto *buttons = new QHBoxLayout;
    Upbutton = Make<QPushButton>("Upbutton", QStringLiteral("Find previous"));
    Downbutton = Make<QPushButton>("Downbutton", QStringLiteral("Find next"));
    Downbutton->setDefault(true);
    buttons->addWidget(Upbutton);
    buttons->addWidget(Downbutton);
    v->addLayout(buttons);
    for (const char *line : {"Wildcard charactors:", "? = One character (i.e. D?G equals DIG or DOG)",
                             "* = Any characters (i.e. D*Y equals DAY or DOGGY)"})
        v->addWidget(new QLabel(QString::fromLatin1(line)));
    auto *bottom = new QHBoxLayout;
    CaseCheckBox = Make<QCheckBox>("CaseCheckBox", QStringLiteral("Case sensitive"));
    ViewSizeBtn = Make<QPushButton>("ViewSizeBtn", QStringLiteral("OK"));
    bottom->addWidget(CaseCheckBox);
    bottom->addStretch(1);
    bottom->addWidget(ViewSizeBtn);
    v->addLayout(bottom);

    connect(Upbutton, &QPushButton::clicked, this, [this] { DownbuttonClick(false); });
    connect(Downbutton, &QPushButton::clicked, this, [this] { DownbuttonClick(true); });
    connect(ViewSizeBtn, &QPushButton::clicked, this, &QWidget::close);
    // Editing the text puts the prompt back in place of the last result.
    connect(ComboEdit1, &QComboBox::editTextChanged, this, [this] { StatusLabel->setText(FindTextPrompt); });
    // The filter is put on the line edit as well, since it, not the combo, gets the keys while it
    // has focus.
    ComboEdit1->installEventFilter(this);
    if (ComboEdit1->lineEdit())
        ComboEdit1->lineEdit()->installEventFilter(this);

    history_ = CommaTextSplit(ReadRegString(RegName::SearchHistory, QString()));
    history_.removeAll(QString());
    // Starting from the box's state keeps the case setting alone from making the first step a new
    // search.
    finder_.LastCaseSetting = CaseCheckBox->isChecked();
    FillDropDown();
    ComboEdit1->setCurrentText(QString());
    resize(420, sizeHint().height());
}

TFindTextForm::~TFindTextForm() = default;

// Drops the finder's search position after the entries were freed and shows the status of the
// reset finder.
void TFindTextForm::Forget()
{
    finder_.Reset();
    StatusLabel->setText(finder_.Status());
}

void TFindTextForm::FillDropDown()
{
    // Clearing and refilling the combo would lose the typed text, so it is saved and put back;
    // signals are blocked so the prompt reset on editTextChanged does not run.
    const QString text = ComboEdit1->currentText();
    const QSignalBlocker block(ComboEdit1);
    ComboEdit1->clear();
    ComboEdit1->addItems(SearchDropDownItems(history_, s_.MaintainerMode));
    ComboEdit1->setCurrentText(text);
}

void TFindTextForm::DownbuttonClick(bool forward)
{
    const QString text = ComboEdit1->currentText();
    // A new search when the trimmed text or the case setting differs from the last one: "dog "
    // after "dog" with the same case is not new. Only a new, non-blank search enters the history,
    // and the combo then shows the trimmed text.
    const bool searches = text.trimmed() != finder_.LastSearch || CaseCheckBox->isChecked() != finder_.LastCaseSetting;
    if (searches && !text.trimmed().isEmpty()) {
        history_ = PushSearchHistory(history_, text.trimmed());
        ComboEdit1->setCurrentText(text.trimmed());
        FillDropDown();
    }
    // The untrimmed text goes to the finder; with no environment function an empty environment is
    // passed.
    tnodeinfo *hit = finder_.Step(text, CaseCheckBox->isChecked(), forward,
                                  environment_ ? environment_() : tFindEnvironment{});
    // Combo signals stay blocked for the rest of the step, so no edit-text change from here on can
    // replace the status set next.
    const QSignalBlocker block(ComboEdit1);
    StatusLabel->setText(finder_.Status());
    // When no series is found only the status changes.
    if (hit)
        ShowFoundSeries(s_, hit, nav_);
}

bool TFindTextForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter steps forward and is consumed, so the combo does not also act on it.
    if (event->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent *>(event))) {
        DownbuttonClick(true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFindTextForm::closeEvent(QCloseEvent *event)
{
    // The history reaches the settings only here, on close, through StoredSearchHistory.
    WriteRegString(RegName::SearchHistory, CommaTextJoin(StoredSearchHistory(history_)));
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------------------
// Find a catalog number

TFindCatalogForm::TFindCatalogForm(tMainState &s, tNavigationSteps &nav, std::function<QString(int)> countryName,
                                   QWidget *parent)
    : QWidget(parent, Qt::Window), s_(s), nav_(nav), countryName_(std::move(countryName))
{
    setObjectName(QStringLiteral("FindCatalogForm"));
    setWindowTitle(QStringLiteral("Find a catalog number"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(360, 302);
    auto *v = new QVBoxLayout(this);
    CountryBox = Make<QComboBox>("CountryBox");
    SetPixelFont(CountryBox, 16);
    v->addWidget(CountryBox);
    Grid1 = Make<QTableWidget>("Grid1", 0, 2);
    Grid1->setHorizontalHeaderLabels({QStringLiteral("Catalog"), QStringLiteral("Country")});
    Grid1->verticalHeader()->hide();
    Grid1->verticalHeader()->setDefaultSectionSize(26);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Grid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: #DCDCDC; color: #2F4F4F; font-weight: bold; "
                       "font-size: 16px; border-style: outset; border-width: 3px; "
                       "border-color: #FAF0E6 #708090 #708090 #FAF0E6; }"));
    v->addWidget(Grid1, 1);
    // Viewport resizes are watched for ShareColumns; see eventFilter.
    Grid1->viewport()->installEventFilter(this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Filter:")));
    Edit1 = Make<QLineEdit>("Edit1");
    bottom->addWidget(Edit1, 1);
    OKButton = Make<QPushButton>("OKButton", QStringLiteral("Done"));
    bottom->addWidget(OKButton);
    v->addLayout(bottom);

    // filling_ is set while the form fills the box or grid itself, so those changes do not run the
    // handlers; the form then calls them once directly.
    connect(CountryBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            CountryBoxChange();
    });
    // The list is filtered on each keystroke.
    connect(Edit1, &QLineEdit::textChanged, this, &TFindCatalogForm::FilterCatalogList);
    connect(Grid1, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!filling_)
            Grid1SelectCell(row);
    });
    connect(OKButton, &QPushButton::clicked, this, &QWidget::close);
    resize(420, 520);
}

TFindCatalogForm::~TFindCatalogForm() = default;

void TFindCatalogForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Each return to the window rebuilds the country list, since the tree may have changed
    // meanwhile; CountryBoxChange then skips the catalogue rebuild if country and tree generation
    // are unchanged.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFindCatalogForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void TFindCatalogForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ShareColumns();
}

bool TFindCatalogForm::eventFilter(QObject *watched, QEvent *event)
{
    // The grid's own room is known only when its viewport is resized, which
    // for a window not yet shown comes after the window's resize.
    if (watched == Grid1->viewport() && event->type() == QEvent::Resize)
        ShareColumns();
    return QWidget::eventFilter(watched, event);
}

void TFindCatalogForm::ShareColumns()
{
    // The two columns share the room in the proportion they have.
    const int room = std::max(2, Grid1->viewport()->width() - 2);
    // Each width is at least 1, so the sum is never zero. Example: widths 100 and 300 in a
    // 402-wide viewport give a room of 400, then 400 * 100 / 400 = 100 and 400 - 100 = 300; the
    // second column takes the rest, so the two always add up to the room.
    const int a = std::max(1, Grid1->columnWidth(0));
    const int b = std::max(1, Grid1->columnWidth(1));
    Grid1->setColumnWidth(0, room * a / (a + b));
    Grid1->setColumnWidth(1, room - room * a / (a + b));
}

void TFindCatalogForm::Forget()
{
    // Resetting lastCountry_ to -1 makes the next CountryBoxChange rebuild even for the same
    // country; filling_ covers the grid clear so no selection handler runs on it.
    filling_ = true;
    rows_.clear();
    Grid1->setRowCount(0);
    list_.Clear();
    lastCountry_ = -1;
    filling_ = false;
}

void TFindCatalogForm::FormActivate()
{
    // -1 when no series is selected, so no country matches and the first one is picked.
    const int wanted = s_.SelectedTreeNode ? s_.SelectedTreeNode->Country : -1;
    {
        filling_ = true;
        CountryBox->clear();
        std::vector<std::pair<QString, int>> items;
        for (int c : CountriesInTree(s_))
            items.emplace_back(countryName_ ? countryName_(c) : QString::number(c), c);
        // Stable, so countries whose names compare equal ignoring case keep the order
        // CountriesInTree gave.
        std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) {
            return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
        });
        // -1 when the tree has no countries; CountryBoxChange then does nothing.
        int pick = items.empty() ? -1 : 0;
        for (size_t i = 0; i < items.size(); ++i) {
            CountryBox->addItem(items[i].first, items[i].second);
            if (items[i].second == wanted)
                pick = static_cast<int>(i);
        }
        CountryBox->setCurrentIndex(pick);
        filling_ = false;
    }
    // One direct call stands in for the change signals filling_ held back.
    CountryBoxChange();
}

void TFindCatalogForm::CountryBoxChange()
{
    if (CountryBox->currentIndex() < 0)
        return;
    const int country = CountryBox->currentData().toInt();
    // Example: the same country picked again with no tree change since the last build keeps the
    // list, its filter and the current row.
    if (country == lastCountry_ && treeGeneration_ == s_.TreeGeneration)
        return;
    BuildCountryKMList(s_, list_, country);
    // Cleared before filtering so that, when the filter returns no new rows, none from the old
    // list remain.
    rows_.clear();
    // Set before FilterCatalogList, because Grid1SelectCell refuses rows when the generations
    // differ.
    treeGeneration_ = s_.TreeGeneration;
    FilterCatalogList();
    lastCountry_ = country;
}

void TFindCatalogForm::FilterCatalogList()
{
    const auto shown = FilterKMList(list_, Edit1->text());
    // With nothing returned the grid keeps its rows and only the selection below runs again.
    if (shown) {
        filling_ = true;
        rows_ = *shown;
        // Going to zero rows first drops every old item before the new rows are made.
        Grid1->setRowCount(0);
        Grid1->setRowCount(static_cast<int>(rows_.size()));
        QFont big = Grid1->font();
        big.setPixelSize(18);
        big.setBold(true);
        QFont small = Grid1->font();
        small.setPixelSize(12);
        for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
            const tKMitem *item = rows_[static_cast<size_t>(r)];
            auto *number = new QTableWidgetItem(item->KMnumber);
            number->setFont(big);
            auto *country = new QTableWidgetItem(item->CountryFolder ? item->CountryFolder->NodeName : QString());
            country->setFont(small);
            Grid1->setItem(r, 0, number);
            Grid1->setItem(r, 1, country);
        }
        filling_ = false;
    }
    // The main window follows the filter at once.
    if (!rows_.empty()) {
        // Row -1 (none current) becomes 0, and a row past the end becomes the last: current row 7
        // with 3 rows gives 2.
        const int row = std::clamp(Grid1->currentRow(), 0, static_cast<int>(rows_.size()) - 1);
        filling_ = true;
        Grid1->setCurrentCell(row, 0);
        filling_ = false;
        // The cell is set under filling_ and the series shown by a direct call, so it is shown
        // once even when the row stays the same and no currentCellChanged comes.
        Grid1SelectCell(row);
    }
}

void TFindCatalogForm::Grid1SelectCell(int row)
{
    // A row from a list built before the tree last changed is ignored until CountryBoxChange
    // rebuilds the list.
    if (row < 0 || row >= static_cast<int>(rows_.size()) || treeGeneration_ != s_.TreeGeneration)
        return;
    ShowCatalogSeries(s_, SeriesOfKMItem(s_, *rows_[static_cast<size_t>(row)]), nav_);
}

// ---------------------------------------------------------------------------
// Find a coin by item number

TFindItemForm::TFindItemForm(tMainState &s, tNavigationSteps &nav, int32_t *lastNumber, QWidget *parent)
    : QWidget(parent, Qt::Window), s_(s), nav_(nav), lastNumber_(lastNumber)
{
    setObjectName(QStringLiteral("FindItemForm"));
    setWindowTitle(QStringLiteral("Orvanta: Find an item number"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    auto *prompt = Make<QLabel>("PromptLabel", QStringLiteral("Enter an item number in the space below and then press "
                                                              "the \"Search\" button to locate that entry."));
    prompt->setWordWrap(true);
    v->addWidget(prompt);
    SpinBox1 = Make<QSpinBox>("SpinBox1");
    // Any number to begin with; ShowRange narrows it to the collection's item numbers.
    SpinBox1->setRange(0, std::numeric_limits<int>::max());
    SetPixelFont(SpinBox1, 18);
    v->addWidget(SpinBox1);
    StatusLabel = Make<QLabel>("StatusLabel");
    v->addWidget(StatusLabel);
    auto *buttons = new QHBoxLayout;
    SearchButton = Make<QPushButton>("SearchButton", QStringLiteral("Search"));
    OKButton = Make<QPushButton>("OKButton", QStringLiteral("Done"));
    buttons->addWidget(SearchButton);
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    v->addLayout(buttons);

    connect(SearchButton, &QPushButton::clicked, this, &TFindItemForm::SearchButtonClick);
    connect(OKButton, &QPushButton::clicked, this, &QWidget::close);
    // After a "no such item" message, changing the number brings the range text back.
    connect(SpinBox1, &QSpinBox::valueChanged, this, [this] {
        if (!isDefaultText_)
            ShowRange();
    });
    SpinBox1->installEventFilter(this);
    // Starts at the number the last window showed when it closed, or at 1 without a place to store
    // it.
    SpinBox1->setValue(lastNumber_ ? *lastNumber_ : 1);
    resize(360, sizeHint().height());
}

TFindItemForm::~TFindItemForm() = default;

void TFindItemForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ShowRange();
}

void TFindItemForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ShowRange();
}

void TFindItemForm::closeEvent(QCloseEvent *event)
{
    // Kept for the next window, as it is deleted on close.
    if (lastNumber_)
        *lastNumber_ = SpinBox1->value();
    QWidget::closeEvent(event);
}

void TFindItemForm::ReadyForTyping()
{
    // The number shown is selected, so a number typed replaces it instead
    // of being appended to it.
    SpinBox1->setFocus(Qt::OtherFocusReason);
    SpinBox1->selectAll();
}

void TFindItemForm::ShowRange()
{
    // An empty collection leaves the spin range as it was.
    const tItemRange range = ItemNumberRange(s_);
    StatusLabel->setText(ItemRangeText(range));
    if (!range.Empty) {
        // Blocked so that a value clamped into the new range does not call ShowRange again.
        const QSignalBlocker block(SpinBox1);
        SpinBox1->setRange(range.Min, range.Max);
    }
    isDefaultText_ = true;
}

bool TFindItemForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SpinBox1 && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (IsEnter(k)) {
            // The typed text's leading whole number, even past the range.
            const int64_t typed = ReadLeadingWhole(SpinBox1->text());
            // Blocked so the new value does not put the range text back before the search.
            const QSignalBlocker block(SpinBox1);
            SpinBox1->setValue(static_cast<int>(std::clamp<int64_t>(typed, SpinBox1->minimum(), SpinBox1->maximum())));
            SearchButtonClick();
            // Consumed, so the spin box does not handle Enter too.
            return true;
        }
        // Any other key in the box also brings the range text back after a miss.
        if (!isDefaultText_)
            ShowRange();
    }
    return QWidget::eventFilter(watched, event);
}

void TFindItemForm::SearchButtonClick()
{
    const int32_t number = SpinBox1->value();
    tCoinInfo *coin = FindItemNumber(s_, number);
    // An entry with no Folder counts as not found, the same as a missing number.
    if (!coin || !coin->Folder) {
        StatusLabel->setText(NoSuchItemText(number));
        // Cleared so the next edit or key puts the range text back.
        isDefaultText_ = false;
        return;
    }
    ShowCoinEntry(s_, coin, nav_);
}
