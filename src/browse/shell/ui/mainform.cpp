/*
 * Builds and drives the program's main window. The constructor sizes the window, creates its three
 * timers, builds the controls and embeds the series tree view, connects the handlers and menu
 * commands, and then runs the start-up sequence. Start-up has four stages that run in a fixed
 * order. After them, a single-shot timer opens a collection named on the command line or asks the
 * welcome window, and a repeating timer runs the housekeeping ticks. Resize, page-change and
 * side-tab events reshape the controls from the shared State, which the tree view and the pages
 * also read and write; the window mostly moves and relabels widgets from it.
 */
#include "browse/shell/ui/mainform.h"
#include "browse/tree/ui/seriestreeview.h"

#include <QIcon>
#include <QToolButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <cstdlib>

#include "core/collection/collectionlifecycle.h"
#include "core/model/dates.h"
#include "core/model/helpers.h"
#include "core/program/log.h"
#include "core/model/seriestree.h"
#include "core/model/varietytext.h"
#include "core/catalogue/countries.h"
#include "core/program/startup.h"
#include "browse/shell/mainlayout.h"
#include "browse/shell/pageswitch.h"
#include "pricing/pricelists/ui/pricegridview.h"
#include "browse/tree/seriesnav.h"
#include "browse/shell/ui/mainwidgets.h"
#include "browse/shell/ui/titleform.h"
#include "core/files/collectionfile.h"
#include "browse/coins/ui/coineditorpanel.h"
#include "browse/coins/ui/coingridpage.h"
#include "browse/coins/ui/thumbnailstrip.h"
#include "browse/series/ui/seriescommands.h"
#include "browse/seriespictures/ui/seriespicturepanel.h"
#include "browse/tips/ui/tipform.h"
#include "pricing/pricelists/pricefile.h"
#include "pricing/pricelists/pricelist.h"
#include "pricing/statistics/ui/statspanel.h"
#include "pricing/valuation/metals.h"
#include "pricing/valuation/spotprices.h"

// Set in the constructor and cleared in the destructor only while it still points at that window.
TMainForm *MainForm = nullptr;

namespace {

// The starting size is cut down to the primary screen's free area and then raised to MinimumSize.
// For example, a 1280 x 800 area gives 1280 x 800, and a 800 x 500 area gives 900 x 600.
constexpr QSize DesignedSize(1514, 966);
constexpr QSize MinimumSize(900, 600);

// static_cast drops the fraction toward zero, so 10.9 becomes 10 and -0.5 becomes 0. The paper
// layout is computed in floating point and placed with these.
QRect Truncated(const QRectF &r)
{
    return QRect(static_cast<int>(r.x()), static_cast<int>(r.y()), static_cast<int>(r.width()),
                 static_cast<int>(r.height()));
}

QPoint Truncated(const QPointF &p)
{
    return QPoint(static_cast<int>(p.x()), static_cast<int>(p.y()));
}

// Moves a control into another container, keeping it shown or hidden.
void MoveInto(QWidget *w, QWidget *parent)
{
    if (w->parentWidget() == parent)
        return;
    // In Qt, setParent leaves a widget hidden, so its state is read before the move and restored
    // after it.
    const bool hidden = w->isHidden();
    w->setParent(parent);
    w->setVisible(!hidden);
}

// The report bin, empty or holding entries, drawn at 110 x 110.
QPixmap BinPicture(bool full)
{
    QPixmap pm(110, 110);
    // A transparent fill means only the drawn shapes show on the bin button's icon.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x70, 0x80, 0x90), 4));
    p.setBrush(QColor(0xDC, 0xDC, 0xDC));
    if (full) {
        // Sheets standing out of the open bin.
        p.save();
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), 2));
        p.setBrush(QColor(0xFF, 0xFF, 0xF0));
        p.drawRect(QRectF(34, 8, 26, 34));
        p.setBrush(QColor(0xE8, 0xF0, 0xFF));
        p.drawRect(QRectF(50, 14, 26, 30));
        // Brings back the outline pen and grey brush set above, which the body and ribs use.
        p.restore();
    } else {
        // With no entries the bin gets a lid and a handle instead of sheets.
        p.drawRoundedRect(QRectF(20, 14, 70, 10), 3, 3);
        p.drawRect(QRectF(44, 6, 22, 8));
    }
    QPolygonF body;
    body << QPointF(26, 28) << QPointF(84, 28) << QPointF(78, 102) << QPointF(32, 102);
    p.setBrush(full ? QColor(0x9C, 0xC8, 0x9C) : QColor(0xDC, 0xDC, 0xDC));
    p.drawPolygon(body);
    // Three ribs at x 42, 55 and 68, from y 38 to y 92, lie inside the body.
    for (double x : {42.0, 55.0, 68.0})
        p.drawLine(QPointF(x, 38), QPointF(x, 92));
    return pm;
}

// Hands the keys typed anywhere in the window to its keyboard handler before
// the focused control sees them, as the Series page's type-ahead needs.
class TKeyPreview : public QObject {
public:
    // The form is the QObject parent, so the filter is deleted with the window.
    explicit TKeyPreview(TMainForm *form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only key presses are looked at. Every other event passes on untouched.
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        // A filter on the application sees events for every window, so keys aimed at dialogs or
        // other top-level windows are left alone.
        if (!w || w->window() != form_)
            return false;
        auto *ke = static_cast<QKeyEvent *>(event);
        int key = ke->key();
        // Only text of exactly one character becomes the typed character. Empty or multi-character
        // text gives a null QChar.
        QChar ch = ke->text().size() == 1 ? ke->text().front() : QChar();
        form_->FormKeyDown(key, ch, ke->modifiers());
        // FormKeyDown zeroes the key for each case it handles. Returning true then keeps the
        // focused control from seeing the key; a key it ignores passes through.
        return key == 0;  // the handler took the key
    }

private:
    TMainForm *form_;
};

} // namespace

// MainForm is set before any setup step runs. The handlers are connected only after the controls
// and the tree view exist, because they connect to both. FormCreate comes last because it starts
// the timers.
TMainForm::TMainForm(const tUpperPageSlots &upperPages, const tMainFormTimings &timings, QWidget *parent)
    : QMainWindow(parent), UpperPages(upperPages), FetchSpotPrices(timings.FetchSpotPrices)
{
    MainForm = this;
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Orvanta"));
    setMinimumSize(MinimumSize);
    QSize size = DesignedSize;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size.expandedTo(MinimumSize));
    // mid(1) drops the program's own path, leaving only the arguments.
    CommandLine = QCoreApplication::arguments().mid(1);

    StartupTimer = new QTimer(this);
    StartupTimer->setObjectName(QStringLiteral("Timer1"));
    StartupTimer->setSingleShot(true);
    StartupTimer->setInterval(timings.StartupTimerInterval);
    FormsTimer = new QTimer(this);
    FormsTimer->setObjectName(QStringLiteral("FormsTimer"));
    FormsTimer->setInterval(timings.FormsTimerInterval);
    KeyTimer = new QTimer(this);
    KeyTimer->setObjectName(QStringLiteral("KeyTimer"));
    // This is the one-second type-ahead window. Whether the timer is still running is passed to
    // TypeAheadFilter on the next typed key.
    KeyTimer->setInterval(1000);

    SetupControls(this);
    EmbedSeriesTree();
    InstallSubsystems();
    ConnectHandlers();
    ConnectMenuCommands();
    FormCreate();
}

// The series tree view brings its own painted area, scroll bar, arrow
// buttons and drag timer: it takes the place kept for it in TreeLayout, and
// the window's handlers work on its controls.
void TMainForm::EmbedSeriesTree()
{
    // The view is parented to TreeLayout and fills the place the layout keeps for it.
    SeriesTree = new TSeriesTreeView(State, TreeLayout);
    TreeLayout->layout()->addWidget(SeriesTree);
    TreeScrollBar = SeriesTree->TreeScrollBar();
    // The arrow buttons are looked up by object name, so renaming them in the view leaves these
    // pointers null.
    TreeScrollUpButton = SeriesTree->findChild<QToolButton *>(QStringLiteral("Button7"));
    TreeScrollDownButton = SeriesTree->findChild<QToolButton *>(QStringLiteral("Button8"));
    TreeScrollTimer = SeriesTree->TreeScrollTimer();

    tSeriesTree &tree = SeriesTree->Tree();
    // The lambdas hold the tree by reference, and the window is their context object, so the
    // connections end when the window is destroyed.
    QObject::connect(State.Events.get(), &tStateEvents::CalcVisibleNodes, this, [&tree] { tree.CalcVisibleNodes(); });
    QObject::connect(State.Events.get(), &tStateEvents::AssignNodePorts, this, [&tree] { tree.AssignNodePorts(); });
    QObject::connect(State.Events.get(), &tStateEvents::RenderTree, this, [&tree] { tree.RenderTree(); });
    connect(SeriesTree, &TSeriesTreeView::StatusHint, this, [this](const QString &hint) { StatusLabel->setText(hint); });
}

TMainForm::~TMainForm()
{
    // Hidden while the state is still there: the base class closes the
    // window after the members are gone, and hiding asks the pages (the
    // coin grid's header, for one) for sizes they read from the state.
    hide();
    // When another window has since taken the global pointer, it is left as it is.
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::ConnectHandlers()
{
    connect(StartupTimer, &QTimer::timeout, this, &TMainForm::StartupTimerTimeout);
    // Each timeout runs exactly one housekeeping tick.
    connect(FormsTimer, &QTimer::timeout, this, [this] { Housekeeping.tick(); });
    connect(KeyTimer, &QTimer::timeout, this, &TMainForm::KeyTimerTimer);
    connect(PageTabs, &QTabWidget::currentChanged, this, &TMainForm::PageTabsChange);
    connect(SideTabs, &QTabWidget::currentChanged, this, &TMainForm::SideTabsChange);
    // Scrolling changes which nodes are visible, so the ports are reassigned before the tree is
    // drawn again.
    connect(TreeScrollBar, &QScrollBar::valueChanged, this, [this] {
        SeriesTree->Tree().AssignNodePorts();
        SeriesTree->Tree().RenderTree();
    });
    for (QPushButton *b : {ImageCornerButton, ThemesCornerButton, StatsCornerButton})
        connect(b, &QPushButton::clicked, this, [this, b] {
            // Each corner button's Tag holds the index of the side tab it opens.
            const int tag = b->property("Tag").toInt();
            // currentChanged does not fire when the index stays the same, so SideTabsChange would
            // not restore the button. This is why its checked state is set back here instead.
            if (SideTabs->currentIndex() == tag)
                b->setChecked(true);  // a second click leaves the page shown
            else
                SideTabs->setCurrentIndex(tag);
        });
    connect(LegendCheckBox, &QCheckBox::toggled, this, &TMainForm::LegendCheckBoxChange);
    connect(FavoriteBox, &QCheckBox::toggled, this, &TMainForm::FavoriteBoxChange);
    connect(FaceBook1, &QAction::triggered, this, &TMainForm::FaceBook1Click);
    connect(TodayButton, &QPushButton::clicked, this, &TMainForm::TodayButtonClick);
    connect(DatePopup, &TDatePopup::Closed, this, &TMainForm::DatePopupClosePopup);
    connect(SettingSlideLabel, &TRotatedLabel::clicked, this, [this] { SlideSettings(SettingSlideLabel); });

    connect(ImageSidePanel, &TSizePanel::Resized, this, &TMainForm::ArrangePicturePanel);
    connect(PaperTabsLayout, &TSizePanel::Resized, this, &TMainForm::ArrangePicturePanel);
    connect(PricingHeader, &TSizePanel::Resized, this, &TMainForm::PlacePricingHeader);
    connect(SettingSlideLabelPanel, &TSizePanel::Resized, this, &TMainForm::PlaceSlideStrips);
    connect(ImageSlideLabelPanel, &TSizePanel::Resized, this, &TMainForm::PlaceSlideStrips);
    // The window's resize handling runs once the window's layout has given
    // the page area its new size, which the layout rules depend on.
    PageTabs->installEventFilter(this);
    // Resizing the themes viewport places the theme rows again, and resizing the big-label strip
    // places its caption again.
    ThemesBox->viewport()->installEventFilter(this);
    BigLabelLayout->installEventFilter(this);
    // These labels are watched for left-button releases, which eventFilter turns into clicks.
    for (QWidget *w : {static_cast<QWidget *>(SelectedLabel), static_cast<QWidget *>(ObverseLabel),
                       static_cast<QWidget *>(ReverseLabel), static_cast<QWidget *>(NextSeriesLabel)})
        w->installEventFilter(this);
    qApp->installEventFilter(new TKeyPreview(this));  // owned by the window
}

// ---------------------------------------------------------------------------
// Start-up

void TMainForm::FormCreate()
{
    // The stages read what earlier stages set. For example, ShowStartupValues displays the spot
    // prices that LoadStartupData fetched.
    ResetStartupState();
    LoadStartupData();
    ArrangeStartupControls();
    ShowStartupValues();

    // 46.
    AutoSaveTicks = 0;
    // Both timers start only after every stage has run, so neither the start-up timeout nor a
    // housekeeping tick can reach a half-built window.
    StartupTimer->start();
    FormsTimer->start();
}

// Start-up, steps 1-9: the log, the flags and the first pages.
void TMainForm::ResetStartupState()
{
    // 1. New user series numbers are random.
    std::srand(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()));

    // 2. Log mode.
    LogMode = LogModeAtStart();
    // The log is cleared first, so MainForm.Init is its first entry.
    LogList.clear();
    LogEntry(QStringLiteral("MainForm.Init"));

    // 3. The pages open once a collection is open.
    PageTabs->setEnabled(false);

    // 4-6. Flags, counters and markers. The state's own members start in
    // their reset values; the window's are reset here.
    // The maintainer tools are for the people who keep the catalogue; they
    // ask for them by starting the program with ORVANTA_MAINTAINER=1.
    State.MaintainerMode = qEnvironmentVariable("ORVANTA_MAINTAINER") == QLatin1String("1");
    NoteMaxed = false;
    SettingOut = false;
    SearchingThemes = false;
    PricePaisterInUse = false;
    // -1 is also the value PageTabsChange starts from before it looks for a matching price, and
    // the value FormResize passes to the price grid.
    HotPrice = -1;
    State.OVversionString = GetVersionString();

    // 7. First pages, without running their change handlers.
    {
        // The blockers stop currentChanged, so PageTabsChange and SideTabsChange do not run before
        // any data is loaded. Both blockers are released at the end of the block.
        const QSignalBlocker block1(PageTabs);
        PageTabs->setCurrentWidget(TabSeries);
        const QSignalBlocker block2(SideTabs);
        SideTabs->setCurrentWidget(Tab2Image);
    }
    // The Tag records the last page entered. PageTabsChange reads it as the previous page and then
    // overwrites it.
    PageTabs->setProperty("Tag", int(PageSeries));

    // 8-9. Lists live in the state; the tree area shows.
    ImagePanel->hide();
    // The tree area is shown while the image panel stays hidden.
    TreeBaseLayout->show();
}

// Start-up, steps 10-26: settings, countries, currencies, prices, the tree
// and the eBooks.
void TMainForm::LoadStartupData()
{
    // 10. The exception handler is the application object's: every
    // exception that escapes a handler reaches the error window.

    // 12. Settings strip closed.
    CloseSettingStrip();

    // 13.
    if (QWidget *admin = findChild<QWidget *>(QStringLiteral("AdminImage")))
        admin->setProperty("Tag", -1);
    LogEntry(QStringLiteral("Variable.Init"));

    // 14.
    SeriesCommands->BuildThemePanel();
    // The stack picker starts hidden. ArrangePicturePanel still places it by its size.
    StackPickerLayout->hide();

    // 15.
    State.PriceListForexLinks.fill(0);

    // 16-17.
    ::LoadMetals(State);
    // Redirections are looked up from the running program's own path.
    LoadRedirections(State, QCoreApplication::applicationFilePath());
    LogEntry(QStringLiteral("Redirect.ini loaded"));

    // 18-21.
    ApplyFormState();
    LoadCountriesAtStart();
    State.ForexList.clear();
    // The running program fetches the day's spot prices; the fetch has
    // tight time limits so an unreachable server holds start-up only
    // briefly. Without the fetch the file already in the Other folder is
    // still read.
    LoadForexAndSpotPrices(State, FetchSpotPrices);
    CheckActiveForexIndex(State);

    // 22. The state made the root "Entire Collection"; it starts selected.
    State.SelectedTreeNode = State.EntireCollection.get();

    // 23-24.
    ::LoadPriceDates(State);
    LogEntry(QStringLiteral("NodePorts.Init"));
    const qsizetype nodePortsLine = LogList.size() - 1;
    SeriesTree->Tree().BuildNodePorts();
    // Marked done on its own line, whatever the tree logged meanwhile.
    if (LogMode && nodePortsLine >= 0 && nodePortsLine < LogList.size())
        LogList[nodePortsLine] += QStringLiteral(" <Done>");

    // 25-26.
    FillBuiltInGradeTitles(State.GradeTitles3D);
    CallSeam(UpperPages.LoadEbooks);
    LogEntry(QStringLiteral("eLibrary.Init"));
}

// Start-up, steps 27-37: menus, the date pop-up and boxes, the layout and
// the view check boxes.
void TMainForm::ArrangeStartupControls()
{
    // 27. CoinGrid and WarningPanelCoins share the grid panel's whole area.
    SumPanel->hide();

    // 28.
    RecordNoteMemoPos();

    // 29. The contact items and the About box go into "Tools".
    ProductMenu->removeAction(Contact1->menuAction());
    // The Contact submenu and the About action move from the Product menu into Tools. After that
    // the Product menu is taken off the menu bar altogether.
    ToolsMenu->addMenu(Contact1);
    ProductMenu->removeAction(AboutOrvanta1);
    ToolsMenu->addAction(AboutOrvanta1);
    menuBar()->removeAction(ProductMenu->menuAction());

    // 30.
    BuildDatePopup();

    // 31. Date boxes take digits and the separators of the short date only.
    const QRegularExpression dateChars(QStringLiteral("[0-9%1]*")
                                           .arg(QRegularExpression::escape(DateTypingCharacters())));
    BuyDateBox->setValidator(new QRegularExpressionValidator(dateChars, BuyDateBox));
    SellDateBox->setValidator(new QRegularExpressionValidator(dateChars, SellDateBox));

    // 32.
    ApplyScrollBarPolicies();

    // 33.
    LayoutMainForm(false);

    // 34. View check boxes, set without their handler, then bound to it.
    // (The Coins page connects the boxes to its own handler.)
    const std::array<bool, 4> flags{State.ViewHave, State.ViewNeed, State.ViewSell, State.ViewSold};
    // The flags and the boxes pair up by index: Have, Need, Sell, Sold.
    const std::array<QCheckBox *, 4> boxes{ViewHaveCheckBox, ViewNeedCheckBox, ViewSellCheckBox, ViewSoldCheckBox};
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Each box is blocked only while it is being set, so no toggle handler runs during
        // start-up.
        const QSignalBlocker block(boxes[i]);
        boxes[i]->setChecked(flags[i]);
    }

    // 35-36.
    Thumbnails->PlaceThumbnailPanel(false);
    // The thumbnail panel is placed in its non-paper form before the hint is installed.
    InstallAppHint();

    // 37.
    MagnifierGlass->hide();
    // With BigLabelLayout hidden, PlaceBigLabel measures SeriesViewArea instead.
    BigLabelLayout->hide();
}

// Start-up, steps 38-45: date buttons, picture notes, the bin, the status
// line and the Images page.
void TMainForm::ShowStartupValues()
{
    // 38. Each date button serves its date box.
    BuyDateButton->setProperty("TagObject", QVariant::fromValue<QObject *>(BuyDateBox));
    // The TagObject property lets one date-button handler find the box that its button fills.
    SellDateButton->setProperty("TagObject", QVariant::fromValue<QObject *>(SellDateBox));

    // 40.
    ObverseNoImageLabel->hide();
    ReverseNoImageLabel->hide();
    // The captions are written while the labels are hidden, ready for a series without pictures.
    ObverseNoImageLabel->setText(QStringLiteral("No\nObverse image\nattached"));
    ReverseNoImageLabel->setText(QStringLiteral("No\nReverse image\nattached"));

    // 41-42.
    DataSetCoinsFieldCount = CallSeam(UpperPages.DataSetCoinsFieldCount);
    // The radios are stored in the order obverse, reverse, receipt, added.
    ImageRadios = {ImageRadioObv, ImageRadioRev, ImageRadioReceipt, ImageRadioAdd};

    // 43.
    ShowBinPicture(0);
    CallSeam(UpperPages.ShowBinCount);

    // 44.
    StatusProgressBar->hide();
    // The spot prices loaded earlier are adjusted and then shown with the metal values.
    Q_EMIT State.Events->SetSaveMenuVisibility();
    ::SquewSpotPrices(State);
    DisplayMetalValues();

    // 45.
    ImageEffectsLayout->show();
    CoinPDFLayout->hide();
    LogEntry(QStringLiteral("Init.Complete"));
}

void TMainForm::StartupTimerTimeout()
{
    // The timer is single-shot, and stopping it again also covers a direct call.
    StartupTimer->stop();
    LogEntry(QStringLiteral("Timer1.Init"));
    if (State.MaintainerMode) {
        ObverseLabel->setProperty("HitTest", true);
        ReverseLabel->setProperty("HitTest", true);
    }
    // The splash window is hidden and destroyed when this timer first fires, after start-up has
    // finished.
    if (Title_Form) {
        TTitle_Form *splash = Title_Form;
        splash->hide();
        delete splash;
    }

    const QString fileName = CommandLineCollection(CommandLine);
    bool opened = false;
    if (!fileName.isEmpty()) {
        State.LastFileName = fileName;
        bool loaded = false;
        // A load that throws counts as a failed load and takes the same path.
        try {
            loaded = LoadDataFromFile(State, fileName, false);
        } catch (const std::exception &) {
            loaded = false;
        }
        // The pages were disabled at start-up step 3 and open only here, after the node dates and
        // entries have been worked out for the loaded file.
        if (loaded) {
            Q_EMIT State.Events->SetMainCaption();
            CalcNodeDates(State);
            CalcNodeEntries(State);
            PageTabs->setEnabled(true);
            opened = true;
        } else {
            // The file stays as it is on disk: without a file name no later
            // save can write over it.
            State.LastFileName.clear();
            ShowLoadFailure(State, fileName);
        }
    }
    // The welcome window is asked only when nothing was opened and the upper page has installed
    // it. Without it, start-up goes on with no collection open.
    if (!opened && UpperPages.ShowWelcomeWindow && !UpperPages.ShowWelcomeWindow()) {
        // Closed without a choice: no collection is open, so the program
        // ends without the questions about one.
        LogEntry(QStringLiteral("Timer1.Quit"));
        CloseUnasked = true;
        close();
        return;
    }

    // The tip of the day comes last, after any collection has loaded.
    if (State.UseTips)
        Tipoftheday1Click(State, this);
    ViewSizeBtn->show();
    LogEntry(QStringLiteral("Timer1.Complete"));
}

void TMainForm::RecordNoteMemoPos()
{
    // Six values are kept: the button's x and y, and the memo's x, y, width and height. They are
    // recorded at step 28, before LayoutMainForm first runs at step 33.
    NoteMemoPos = {NoteMaxedBtn->x(), NoteMaxedBtn->y(), NotesMemo->x(), NotesMemo->y(), NotesMemo->width(),
                   NotesMemo->height()};
}

void TMainForm::ApplyScrollBarPolicies()
{
    // Scroll bars show whenever there is something to scroll, and stay.
    const char *const names[] = {"ThemesBox", "ReportListBox", "eBookScrollBox", "BookListBox", "BookmarkBox",
                                 "MetalEdit", "DateMintBox", "GradeBox", "GMbox", "VertScrollBox1", "ScrollBox1",
                                 "iView", "SettingScrollBox", "GraphsVertScrollBox", "CoinScrollBox", "CoinGrid"};
    for (const char *name : names) {
        // A name that matches no child, or a child that is not a scroll area or combo box, is
        // skipped.
        QObject *o = findChild<QObject *>(QString::fromLatin1(name));
        QAbstractScrollArea *area = qobject_cast<QAbstractScrollArea *>(o);
        // A combo box scrolls through its pop-up list view, so the policy goes on that view.
        if (auto *combo = qobject_cast<QComboBox *>(o))
            area = combo->view();
        if (area)
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
}

// ---------------------------------------------------------------------------
// Layout

bool TMainForm::SelectedIsPaper() const
{
    // This is false when nothing is selected.
    return State.SelectedTreeNode && State.SelectedTreeNode->CoinShape == PaperMoneyShape;
}

void TMainForm::LayoutMainForm(bool paperMode)
{
    // The flag is read by ArrangePicturePanel to choose between the coin layout and the paper
    // layout.
    PaperLayout = paperMode;
    if (!paperMode) {
        SideTabs->setTabPosition(QTabWidget::South);
        SideTabs->tabBar()->show();
        PageTabs->setTabText(PageCoins, QStringLiteral("Coins"));
        CommentCaption->setText(QStringLiteral("Comment"));
        ObverseLabel->setText(QStringLiteral("Obverse"));
        ReverseLabel->setText(QStringLiteral("Reverse"));

        SeriesPageLayout->setDirection(QBoxLayout::LeftToRight);
        // The side-by-side layout gives the info column a quarter of the page width; for example,
        // 1200 pixels gives 300. The height limits from paper mode are lifted first so they do not
        // persist.
        itsLayout->setMinimumHeight(0);
        itsLayout->setMaximumHeight(QWIDGETSIZE_MAX);
        itsLayout->setFixedWidth(PageTabs->width() / 4);
        PaperTabsLayout->hide();
        MoveInto(ViewSizeBtn, ImageSidePanel);
        MoveInto(FavoriteBox, ImageSidePanel);
    } else {
        PageTabs->setTabText(PageCoins, QStringLiteral("Bills"));
        CommentCaption->setText(QStringLiteral("Comment (Serial number)"));
        ObverseLabel->setText(QStringLiteral("Front"));
        ReverseLabel->setText(QStringLiteral("Back"));

        PaperTabsLayout->show();
        SeriesPageLayout->setDirection(QBoxLayout::TopToBottom);
        itsLayout->setMinimumWidth(0);
        itsLayout->setMaximumWidth(QWIDGETSIZE_MAX);
        // Paper mode stacks the pages and gives the info strip a third of the height; for example,
        // 900 pixels gives 300. The width limits from coin mode are lifted first.
        itsLayout->setFixedHeight(PageTabs->height() / 3);
        MoveInto(ViewSizeBtn, PaperTabsLayout);
        MoveInto(FavoriteBox, PaperTabsLayout);
        // The corner buttons stand for the tab strip.
        SideTabs->tabBar()->hide();
    }
    // The labels were just renamed, so they are resized before their sizes feed the picture
    // layout.
    ObverseLabel->adjustSize();
    ReverseLabel->adjustSize();
    // Apply the new split at once, so the pictures are placed for the
    // panel's new size rather than the old one.
    if (TabSeries->layout())
        TabSeries->layout()->activate();
    SeriesPageLayout->activate();

    ArrangePicturePanel();
    // The statistics panel may not exist yet. It gets the coin arrangement unless paper mode is
    // on.
    if (StatsPanel)
        StatsPanel->ArrangeStatsLabels(!paperMode);
    PlaceThemeButtons();
}

void TMainForm::ArrangePicturePanel()
{
    if (!PaperLayout) {
        // The coin layout takes the panel and control sizes and returns whole-pixel rectangles and
        // points, which are applied as they are.
        const tCoinLayout l = ComputeCoinLayout({QSizeF(ImageSidePanel->size()), QSizeF(ViewSizeBtn->size()),
                                                 QSizeF(FavoriteBox->size()), QSizeF(ObverseLabel->size()),
                                                 QSizeF(ReverseLabel->size()), QSizeF(StackPickerLayout->size())});
        ObversePanel->setGeometry(l.Pictures.ObversePanel);
        ReversePanel->setGeometry(l.Pictures.ReversePanel);
        ObverseLabel->move(l.Pictures.ObverseLabel);
        ReverseLabel->move(l.Pictures.ReverseLabel);
        FavoriteBox->move(l.FavoriteBox);
        ViewSizeBtn->move(l.ViewSizeBtn);
        StackPickerLayout->move(l.StackPicker);
        return;
    }
    const tPaperLayout l = ComputePaperLayout({QSizeF(ImageSidePanel->size()), QSizeF(ObverseLabel->size()),
                                               QSizeF(ReverseLabel->size())});
    ObversePanel->setGeometry(Truncated(l.ObversePanel));
    ReversePanel->setGeometry(Truncated(l.ReversePanel));
    ObverseLabel->move(Truncated(l.ObverseLabel));
    ReverseLabel->move(Truncated(l.ReverseLabel));
    const QRect stats = StatsCornerButton->geometry();
    // The paper buttons go below the stats corner button. For example, a button at y 40 with
    // height 30 gives 70 as their top.
    const tPaperButtons b = PlacePaperButtons(PaperTabsLayout->width(), stats.y() + stats.height(),
                                              QSizeF(ViewSizeBtn->size()), QSizeF(FavoriteBox->size()));
    ViewSizeBtn->move(b.ViewSizeBtn);
    FavoriteBox->move(b.FavoriteBox);
}

void TMainForm::PlaceThemeButtons()
{
    std::vector<QWidget *> rows;
    if (SeriesCommands) {
        SeriesCommands->SetupThemesBox();
        rows = SeriesCommands->NamedThemeRows();
    }
    // With no rows the row size is empty and the placement has nothing to move.
    const QSizeF rowSize = rows.empty() ? QSizeF() : QSizeF(rows.front()->size());
    const tThemePlacement p = PlaceThemeRows(static_cast<int>(rows.size()), ThemesBox->width(), rowSize);
    int right = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
        rows[k]->move(p.Rows[k]);
        // right tracks the widest row's right edge, so the content is wide enough for every row.
        right = std::max(right, p.Rows[k].x() + rows[k]->width());
    }
    // Four blanks keep the scroll extent below the last row.
    ThemespacerLabel->setText(QStringLiteral("    "));
    ThemespacerLabel->adjustSize();
    ThemespacerLabel->move(0, p.SpacerY);
    // The content is never narrower than the viewport. For example, rows ending at 180 in a
    // 250-pixel viewport give a width of 250. Its height ends at the spacer's foot.
    ThemesContent->resize(std::max(right, ThemesBox->viewport()->width()), p.SpacerY + ThemespacerLabel->height());
}

void TMainForm::PlacePricingHeader()
{
    // The forex block is pinned to the header's right edge. The columns and buttons are then
    // placed to the left of it, and the columns are hidden when PlacePricingHeader leaves no room
    // for them.
    ForexLayout->move(PricingHeader->width() - ForexLayout->width(), 0);
    const tPricingHeader h = ::PlacePricingHeader(ForexLayout->x(), PriceListNameLayout->width(), PriceColumnsLayout->width(),
                                                  PriceButtonsLayout->width());
    PriceColumnsLayout->setVisible(h.ShowColumns);
    PriceColumnsLayout->move(static_cast<int>(h.ColumnsX), 0);
    PriceButtonsLayout->move(static_cast<int>(h.ButtonsX), 0);
}

void TMainForm::PlaceBigLabel()
{
    const QWidget *strip = BigLabelLayout->isHidden() ? SeriesViewArea : BigLabelLayout;
    // The caption's length is the strip's height less 20, and never below zero. For example, a
    // 500-pixel strip gives 480, and a 12-pixel strip gives 0.
    const int length = std::max(0, strip->height() - 20);
    // Turned -90 degrees the caption runs up the strip from its foot.
    BigLabel->setGeometry(0, 0, BigLabelLayout->width(), length);
}

void TMainForm::PlaceSlideStrips()
{
    // Each background and its rotated label fill their whole panel, so they stay stacked on top of
    // each other.
    SettingSlideBackground->setGeometry(SettingSlideLabelPanel->rect());
    ImageSlideBackground->setGeometry(ImageSlideLabelPanel->rect());
    SettingSlideLabel->setGeometry(SettingSlideLabelPanel->rect());
    ImageSlideLabel->setGeometry(ImageSlideLabelPanel->rect());
}

void TMainForm::FormResize()
{
    tSeriesTree &tree = SeriesTree->Tree();
    // A new page size changes how many nodes fit, so the ports are rebuilt, assigned and drawn in
    // that order.
    tree.BuildNodePorts();
    tree.AssignNodePorts();
    tree.RenderTree();
    // The price columns are set up again only while the Pricing page is showing, with no price
    // highlighted.
    if (CurrentPageTag() == PagePricing) {
        PriceGrid->SetupPricelistColumns(-1);
        PriceGrid->RenderPrices();
    }
    // The main layout is redone only when a series is selected. Without a selection the previous
    // layout stays.
    if (State.SelectedTreeNode)
        LayoutMainForm(SelectedIsPaper());
    Thumbnails->PlaceThumbnailPanel(false);
    PlaceBigLabel();
    PlaceSlideStrips();
    // The grid row is read once and used both for the user-field controls and for the N/A hint.
    const int row = CoinGridRow();
    RemakeUDFControls(row);
    PlacePricingHeader();
    ShowNAHint(row);
    if (SeriesCommands)
        SeriesCommands->ShowUserSeriesHint();
}

// ---------------------------------------------------------------------------
// Series page keyboard and tree scrolling

void TMainForm::FormKeyDown(int &key, QChar &keyChar, Qt::KeyboardModifiers)
{
    // SeriesPageKey decides what a key means from the current page. The None case returns before
    // the key is zeroed, so the key reaches the focused control.
    switch (SeriesPageKey(CurrentPageTag(), key, keyChar)) {
    case tSeriesKey::None:
        return;
    case tSeriesKey::TypeAhead:
        // The filter grows while keys come within a second of each other. Stopping and restarting
        // the timer starts a fresh second after each key.
        SeriesKeyFilter = TypeAheadFilter(SeriesKeyFilter, KeyTimer->isActive(), keyChar);
        KeyTimer->stop();
        // When no series matches, the selection stays where it is, but the key is still used up.
        if (tnodeinfo *match = FindTypeAheadSeries(*State.EntireCollection, SeriesKeyFilter)) {
            State.SelectedTreeNode = match;
            SeriesTree->Tree().MakeTreeNodeVisible(match);
            Q_EMIT State.Events->SeriesSelected();
        }
        KeyTimer->start();
        // The character is cleared so that TKeyPreview's caller sees nothing left to type.
        keyChar = QChar();
        break;
    case tSeriesKey::Parent:
        // At the root, where there is no parent, the key does nothing.
        if (State.SelectedTreeNode && State.SelectedTreeNode->ParentNode) {
            State.SelectedTreeNode = State.SelectedTreeNode->ParentNode;
            Q_EMIT State.Events->SeriesSelected();
        }
        break;
    case tSeriesKey::ScrollUp:
        TreeScrollButtonClick(TreeScrollUpButton);
        break;
    case tSeriesKey::ScrollDown:
        TreeScrollButtonClick(TreeScrollDownButton);
        break;
    case tSeriesKey::PageUp:
        ScrollTreePage(true);
        break;
    case tSeriesKey::PageDown:
        ScrollTreePage(false);
        break;
    }
    // A zero key is the signal to TKeyPreview that the key was handled.
    key = 0;
}

void TMainForm::KeyTimerTimer()
{
    // Once stopped, the next typed key starts a new filter instead of extending the old one.
    KeyTimer->stop();
}

void TMainForm::TreeScrollButtonClick(QObject *sender)
{
    // Each arrow button's Tag is its scroll step. A null sender gives a step of 0.
    const int delta = sender ? sender->property("Tag").toInt() : 0;
    SeriesTree->Tree().ScrollBy(delta);
}

void TMainForm::ScrollTreePage(bool up)
{
    tSeriesTree &tree = SeriesTree->Tree();
    // A page up is the page size negated.
    tree.ScrollBy(up ? -tree.ScrollPage() : tree.ScrollPage());
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == PageTabs)
            FormResize();
        else if (watched == ThemesBox->viewport())
            PlaceThemeButtons();
        else if (watched == BigLabelLayout)
            PlaceBigLabel();
        break;
    case QEvent::MouseButtonRelease:
        // Only left-button releases count as clicks on the watched labels.
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            break;
        if (watched == SelectedLabel)
            SelectedLabelClick();
        else if (watched == NextSeriesLabel)
            NextSeriesLabelClick();
        else if ((watched == ObverseLabel || watched == ReverseLabel) && watched->property("HitTest").toBool())
            ObverseLabelClick(watched);
        break;
    default:
        break;
    }
    // Nothing is consumed here; the base class gives the answer for every event.
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Page switching

int TMainForm::CurrentPageTag() const
{
    const QWidget *page = PageTabs->currentWidget();
    // Each page's Tag holds its page number. When no page is current, the Series page is assumed.
    return page ? page->property("Tag").toInt() : PageSeries;
}

int TMainForm::CoinGridRow() const
{
    return State.CoinGridRow;
}

void TMainForm::CreateNewFolderForm()
{
    SeriesCommands->NewFolderForm();
}

void TMainForm::SetCoinGridRow(int row)
{
    // The row is written to the state before the grid is refreshed from it.
    State.CoinGridRow = row;
    CoinGridPage->RefreshCoinGrid();
}

void TMainForm::ShowSelectedCaption(const QString &caption)
{
    SetSelectedLabelCaption(caption);
}

void TMainForm::CloseSettingStrip()
{
    SettingOut = false;
    // The panel is narrowed to the width of its slide strip, so only the strip shows while the
    // settings are closed.
    SettingPanel->setFixedWidth(SettingSlideLabelPanel->width());
    SettingSlideLabel->setText(SettingsClosedCaption);
}

void TMainForm::PageTabsChange()
{
    const int page = CurrentPageTag();
    tnodeinfo *node = State.SelectedTreeNode;
    const int row = CoinGridRow();
    // A row counts as valid only when it indexes CurrCoinList. -1 or a row past the end is not
    // valid.
    const bool rowValid = row >= 0 && row < static_cast<int>(State.CurrCoinList.size());

    tPageEntryFacts facts;
    facts.Page = page;
    // The Tag still holds the page being left, because it is overwritten only after the plan is
    // made.
    facts.PreviousPage = PageTabs->property("Tag").toInt();
    facts.PricesModified = State.PricesModified;
    facts.DatesMayHaveChanged = State.DatesMayHaveChanged;
    facts.StatsSideShown = SideTabs->currentWidget() == Tab2Stats;
    facts.SeriesSelected = node != nullptr;
    facts.CoinRowValid = rowValid;
    // PageEntryPlan turns these facts into the list of refreshes that the steps below carry out.
    const tPageEntry plan = PageEntryPlan(facts);

    // The big image is put away and the status cleared on every page change, whatever the plan
    // says.
    SeriesPictures->BigImageDown();
    StatusLabel->clear();
    // A price typed into the grid belongs to the page being left.
    if (PriceGrid)
        PriceGrid->CommitEditor();

    if (plan.RecountSeries) {
        // Entries are recounted before the dates, and the tree is drawn only after both.
        CalcNodeEntries(State);
        if (plan.RecalcDates)
            CalcNodeDates(State);
        SeriesTree->Tree().RenderTree();
    }

    if (plan.ResortPrices)
        ::ResortPrices(State);
    PageTabs->setProperty("Tag", page);

    if (NoteMaxed) {
        NoteMaxed = false;
        NoteMaxedBtnClick(this);
    }

    if (plan.RefreshPricing) {
        const int country = CoinTypeToCountry(PriceSourceOf(*node));
        PriceCountryLabel->setText(GetCountryName(State, country));
        PriceDateLabel->setText(PriceDateText(State, country));
        PriceCountryLabel->adjustSize();
        PriceDateLabel->adjustSize();
        // The country and date labels are centred as a pair with a gap of 10, and each is centred
        // vertically. For example, a 30-pixel strip and a 16-pixel label give a top of 7.
        const tCentredPair pair = CentrePair(PriceTitleLayout->width(), PriceCountryLabel->width(), PriceDateLabel->width(), 10);
        PriceCountryLabel->move(static_cast<int>(pair.FirstX), (PriceTitleLayout->height() - PriceCountryLabel->height()) / 2);
        PriceDateLabel->move(static_cast<int>(pair.SecondX), (PriceTitleLayout->height() - PriceDateLabel->height()) / 2);

        const QString shared = SharedPricesStatus(State, *node);
        if (!shared.isEmpty())
            StatusLabel->setText(shared);

        // The highlighted price is reset on each entry to Pricing. It is set again only when there
        // is a valid coin row and a price list to search.
        HotPrice = -1;
        // The grid may have no current row; only a coin actually listed is
        // compared.
        if (!State.CurrCoinList.empty() && !State.CurrPriceList.empty() && rowValid) {
            HotPrice = FindHotPrice(State.CurrPriceList, *State.CurrCoinList[row]);
        }
        PriceGrid->SetupPricelistColumns(HotPrice);
        PriceGrid->RenderPrices();
    }

    SlideSettings(PageTabs);

    if (plan.RefreshStats)
        SideTabsChange();

    // A valid coin row shows the coin's year, mint and variety. Otherwise the series name is shown
    // when the plan asks for it.
    if (plan.CoinCaption) {
        const tCoinInfo &coin = *State.CurrCoinList[row];
        ShowSelectedCaption(CompoundVariety(coin.Year, false, coin.Mint, coin.Variety));
        RefreshImagesPage();
    } else if (plan.SeriesCaption) {
        ShowSelectedCaption(node->NodeName);
    }

    if (plan.RefreshCoins) {
        SeriesCommands->AddRecent();
        CoinEditor->BuildDateMintBoxList(false);
        CoinGridPage->UpdateSelectionSummary();
        // When the old row is invalid, the first row is used.
        const int r = rowValid ? row : 0;
        if (!State.CurrCoinList.empty()) {
            CoinGridPage->SortFolderCoins();
            // Clearing the row and then selecting by index picks whatever entry now sits at the
            // old position after the sort. For example, row 3 stays row 3, even if a different
            // coin is there now.
            SetCoinGridRow(-1);
            // Whatever entry sits at the old row after sorting.
            if (r < static_cast<int>(State.CurrCoinList.size()))
                CoinGridPage->SelectCoin(State.CurrCoinList[r]);
        }
        ShowNAHint(CoinGridRow());
    }

    if (plan.RefreshEbooks)
        CallSeam(UpperPages.BookListBoxChange);
    if (plan.RefreshChart)
        CallSeam(UpperPages.BuildCollectionChart);
    if (plan.RefreshReports) {
        CallSeam(UpperPages.ShowReportDescription, ReportListBox ? ReportListBox->currentRow() : -1);
        if (ReportTabControl && DescriptionTab)
            ReportTabControl->setCurrentWidget(DescriptionTab);
        // With no zoom seam the preview counts as 100 percent. For example, 1.255 becomes
        // lround(125.5), which is 126.
        const double zoom = UpperPages.PreviewZoom ? UpperPages.PreviewZoom() : 1.0;
        if (ReportZoomTrackBar) {
            // Showing the preview's zoom, not setting it.
            const QSignalBlocker block(ReportZoomTrackBar);
            ReportZoomTrackBar->setValue(static_cast<int>(std::lround(zoom * 100)));
        }
    }
}

void TMainForm::ShowBinPicture(int count)
{
    // The bin is drawn full for any positive count, and the label shows the number itself.
    BinImage->setIcon(QIcon(BinPicture(count > 0)));
    BinImage->setProperty("BinFull", count > 0);
    BinLabel->setText(QString::number(count));
}

void TMainForm::SideTabsChange()
{
    SeriesPictures->BigImageDown();
    const QWidget *current = SideTabs->currentWidget();
    // When no side page is current, the Images page is assumed.
    const int side = current ? current->property("Tag").toInt() : SideImage;
    for (QPushButton *b : {ImageCornerButton, ThemesCornerButton, StatsCornerButton}) {
        const bool down = b->property("Tag").toInt() == side;
        b->setProperty("StyleLookup", down ? QStringLiteral("CornerButtonStyleDown")
                                           : QStringLiteral("CornerButtonStyleUp"));
        // The button of the shown page is 110 pixels wide, and the others are 103.
        b->resize(down ? 110 : 103, b->height());
        b->setChecked(down);
        if (down)
            b->setGraphicsEffect(CornerButtonShadow);
        // Unpolishing and polishing make the style sheet pick up the changed StyleLookup property.
        b->style()->unpolish(b);
        b->style()->polish(b);
    }
    // Opening the Stats page sends the selection again, so the statistics follow the current
    // series.
    if (side == SideStats)
        Q_EMIT State.Events->SeriesSelected();
    LayoutMainForm(SelectedIsPaper());
}

// ---------------------------------------------------------------------------
// Date pop-up

void TMainForm::BuildDatePopup()
{
    for (int d = 1; d <= 31; ++d) {
        // The 31 cells are made once and kept by day number. Each month shows only the cells it
        // needs.
        auto *cell = new TDayCell(d, DayArea);
        cell->hide();  // placed and shown for each month displayed
        connect(cell, &TDayCell::MouseEntered, this, &TMainForm::DayCellMouseEnter);
        connect(cell, &TDayCell::MouseLeft, this, &TMainForm::DayCellMouseLeave);
        connect(cell, &TDayCell::Clicked, this, &TMainForm::DayCellClick);
        DateShapes[d] = cell;
    }
}

void TMainForm::TodayButtonClick()
{
    const QDate today = QDate::currentDate();
    // Both members of each pair are set to today's value before the pop-up is drawn again.
    PurchasedYY = {quint16(today.year()), quint16(today.year())};
    PurchasedMM = {quint16(today.month()), quint16(today.month())};
    PurchasedDD = {quint16(today.day()), quint16(today.day())};
    RenderDatePopup();
    QWidget *target = DatePopup->PlacementTarget.data();
    DatePopup->hide();  // its close handler writes the date into the target
    StuffCoinInfo(target);
}

// ---------------------------------------------------------------------------
// Handlers

void TMainForm::LegendCheckBoxChange()
{
    // Toggling the legend runs the same handler as the view-size button, applied to the stack
    // picker box.
    SeriesPictures->ViewSizeBtnClick(StackPickerBox);
}

void TMainForm::FavoriteBoxChange()
{
    // Any toggle marks the collection as changed and updates the caption, even when no series is
    // selected to take the flag.
    State.DataModified = true;
    Q_EMIT State.Events->SetMainCaption();
    if (State.SelectedTreeNode)
        State.SelectedTreeNode->Favorite = FavoriteBox->isChecked();
    SeriesCommands->BuildFavoritesMenu();
}

void TMainForm::FaceBook1Click()
{
    MultiPlatformOpen(FacebookPageAddress);
}

void TMainForm::CopyToClipboard(const QString &text)
{
    // The clipboard exists only under a QGuiApplication, so under a plain core application nothing
    // is copied.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
}

void TMainForm::NextSeriesLabelClick()
{
    if (!State.MaintainerMode)
        return;
    // Only in maintainer mode is the next series number from the statistics totaler copied.
    CopyToClipboard(QString::number(StatsPanel->Totaler.NextSeries));
}

void TMainForm::ObverseLabelClick(QObject *sender)
{
    const tnodeinfo *node = State.SelectedTreeNode;
    if (!State.MaintainerMode || !node)
        return;
    // A click on the obverse label copies the obverse path. Any other sender copies the reverse
    // path.
    const bool obverse = sender == ObverseLabel;
    const QString stored = obverse ? node->Obverse : node->Reverse;
    const bool paper = node->CoinShape == PaperMoneyShape;
    CopyToClipboard(SeriesPicturePath(stored, node->Country, obverse, paper));
}

void TMainForm::SelectedLabelClick()
{
    const tnodeinfo *node = State.SelectedTreeNode;
    if (!State.MaintainerMode || !node)
        return;
    // A Ctrl-click also sets the window to 1600 x 1000.
    if (CtrlDown())
        resize(1600, 1000);
    if (CurrentPageTag() == PagePricing)
        ShowPastePriceForm();
    // For example, a series whose CoinType is 42 puts "AddNode(42," on the clipboard.
    CopyToClipboard(QStringLiteral("AddNode(") + QString::number(node->CoinType) + QStringLiteral(","));
}
