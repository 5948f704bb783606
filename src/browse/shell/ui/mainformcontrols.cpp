/*
 * Builds the main window's widget tree from plain Qt widgets: a stylesheet, the menu bar, a header
 * strip with the selected-series caption, a bottom tab control of pages, and a status line.
 * SetupControls runs the builders in order, and each builder creates widgets, gives them object
 * names and stores pointers in the TMainFormControls members. The stylesheet selectors and the
 * findChild lookups match those object names. Pages built by other units get only an empty
 * zero-margin layout or a placeholder widget here. Pages and corner buttons carry a "Tag" property
 * that lets the page switch tell them apart.
 */
#include "browse/shell/ui/mainformcontrols.h"
#include "pricing/pricelists/pricegrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "browse/seriespictures/ui/picturebox.h"
#include "browse/shell/pageswitch.h"
#include "browse/shell/ui/mainwidgets.h"

namespace {

// A loose label with a pixel font and no object name, so neither an id selector of the stylesheet
// nor a findChild by name can reach it. The layout it is added to takes ownership.
QLabel *Caption(const QString &text, int px = 14, bool bold = false)
{
    auto *l = new QLabel(text);
    SetPixelFont(l, px, bold);
    return l;
}

// Appends an item to menu. The object name is the only handle left for items whose return value is
// dropped, such as every File item. addAction parents the action to the menu, so a findChild by
// that name finds it. checkable is set only for the on/off options.
QAction *AddItem(QMenu *menu, const char *name, const QString &caption, bool checkable = false)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(checkable);
    return a;
}

// widgetResizable makes the content follow the viewport's size. setWidget makes the scroll area
// the owner of content.
QScrollArea *MakeScrollBox(const char *name, QWidget *content)
{
    auto *box = Make<QScrollArea>(name);
    box->setWidgetResizable(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setWidget(content);
    return box;
}

// A page of a tab control with its tag, for the page switch.
QWidget *MakePage(const char *name, int tag)
{
    // tag is one of the page constants, for example PagePricing. The page switch reads it back
    // from the "Tag" property.
    auto *page = Make<QWidget>(name);
    page->setProperty("Tag", tag);
    return page;
}

// A framed square that holds a series picture and its "no image" note.
QFrame *MakePicturePanel(const char *panelName, const char *imageName, QLabel **image, const char *noImageName,
                         QLabel **noImage, QWidget *parent)
{
    // The picture and the note share cell 0,0 of the grid, so the note lies over the picture. The
    // 1 px margins keep the styled frame visible. When parent is given, the panel is its child but
    // is put in no layout, so its position is set by hand.
    auto *panel = Make<QFrame>(panelName, parent);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(1, 1, 1, 1);
    auto *img = Make<TPictureBox>(imageName);
    grid->addWidget(img, 0, 0);
    // With a null noImageName or noImage, no note is made and *noImage is left as it was.
    if (noImageName && noImage) {
        auto *note = Make<QLabel>(noImageName);
        note->setAlignment(Qt::AlignCenter);
        note->setStyleSheet(QStringLiteral("color: #A0A0A0;"));
        SetPixelFont(note, 14);
        grid->addWidget(note, 0, 0);
        *noImage = note;
    }
    *image = img;
    return panel;
}

// The selectors match object names given through Make and setObjectName, plus the CornerButton and
// StyleLookup dynamic properties. A renamed widget silently loses its styling. Qt evaluates
// property selectors when a widget is polished, so a later change of StyleLookup shows only once
// the style is applied to the button again.
const char *const StyleSheet = R"(
QFrame#SelectedPanel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #E9E9E9);
                       border-bottom: 1px solid #C8C8C8; }
QLabel#SelectedLabel { color: #DC143C; padding-right: 8px; }
QTabWidget#TabControl1 > QTabBar::tab { height: 32px; min-width: 96px; padding: 0 10px; font-size: 14px; }
QTabWidget#TabControl2 > QTabBar::tab { height: 26px; min-width: 70px; }
QWidget#SeriesTreePlace { background: #FFFFFF; }
QFrame#Panel1, QFrame#Panel2, QFrame#Panel8, QFrame#Panel10 { background: #FFFFFF; border: 1px solid #C8C8C8; }
QWidget#Rectangle9, QWidget#Rectangle10 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
                                          stop:0 #F2F2F2, stop:1 #D5D5D5); }
QPushButton[CornerButton="true"] { text-align: left; padding-left: 12px; font-size: 16px;
                                   border: 1px solid #A0A0A0; border-left: none;
                                   border-top-right-radius: 15px 20px; border-bottom-right-radius: 15px 20px; }
QPushButton[StyleLookup="CornerButtonStyleUp"] { background: #E6E6E6; color: #404040; }
QPushButton[StyleLookup="CornerButtonStyleDown"] { background: #FFFFFF; color: #000000; font-weight: bold; }
QLabel#WarningLabelPrices { color: #8B0000; }
QWidget#PricingHeader { border-bottom: 1px solid #D0D0D0; }
)";

} // namespace

void TMainFormControls::SetupControls(QMainWindow *form)
{
    // The sheet is set on the window itself, so it cascades to every descendant, including the
    // date pop-up, which is a child of form.
    form->setStyleSheet(QString::fromLatin1(StyleSheet));
    // The menus come first. menuBar() creates the bar on its first call.
    BuildMenus(form);

    // The central column stacks the fixed header strip, the page tabs and the status line, with no
    // margins or gaps between them.
    auto *central = Make<QWidget>("CentralLayout");
    auto *v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // The header has a fixed height of 29 px. The caption sits at its right edge.
    SelectedPanel = Make<QFrame>("SelectedPanel");
    SelectedPanel->setFixedHeight(29);
    auto *sp = new QHBoxLayout(SelectedPanel);
    sp->setContentsMargins(4, 0, 4, 0);
    SelectedLabel = Make<QLabel>("SelectedLabel");
    SelectedLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    SetPixelFont(SelectedLabel, 18);
    SelectedLabel->setToolTip(
        QStringLiteral("The red text indicates the series currently selected on the \"Series\" page."));
    // The status tip repeats the tooltip, so the status-line hint of the control under the pointer
    // shows the same text.
    SelectedLabel->setStatusTip(SelectedLabel->toolTip());
    sp->addWidget(SelectedLabel);
    v->addWidget(SelectedPanel);

    PageTabs = Make<QTabWidget>("TabControl1");
    PageTabs->setTabPosition(QTabWidget::South);
    // The tab control's own tag starts at the Series page.
    PageTabs->setProperty("Tag", int(PageSeries));
    // Arrow keys on the Series page move through the tree, not the tabs.
    PageTabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    // Each page gets the constant of its page as its tag. The next comment relies on these
    // constants being added in that order.
    TabSeries = MakePage("TabSeries", PageSeries);
    TabEbooks = MakePage("TabEbooks", PageEbooks);
    TabPricing = MakePage("TabPricing", PagePricing);
    TabCoins = MakePage("TabCoins", PageCoins);
    TabImages = MakePage("TabImages", PageImages);
    TabGraphs = MakePage("TabGraphs", PageGraphs);
    TabReports = MakePage("TabReports", PageReports);
    // Pages sit in the order of their tags, so a tag is also the page's index.
    PageTabs->addTab(TabSeries, QStringLiteral("Series"));
    PageTabs->addTab(TabEbooks, QStringLiteral("eBooks"));
    PageTabs->addTab(TabPricing, QStringLiteral("Pricing"));
    PageTabs->addTab(TabCoins, QStringLiteral("Coins"));
    PageTabs->addTab(TabImages, QStringLiteral("Images"));
    PageTabs->addTab(TabGraphs, QStringLiteral("Graphs"));
    PageTabs->addTab(TabReports, QStringLiteral("Reports"));
    // Puts content into page through a zero-margin vertical layout, so the content fills the page
    // edge to edge.
    auto fill = [](QWidget *page, QWidget *content) {
        auto *l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(content);
    };
    fill(TabSeries, BuildSeriesPage());
    fill(TabPricing, BuildPricingPage());
    fill(TabCoins, BuildCoinsPage(form));
    // The eBooks, Images, Graphs and Reports pages belong to other units,
    // which build them into these tabs; until then a tab is empty.
    for (QWidget *tab : {TabEbooks, TabImages, TabGraphs, TabReports}) {
        auto *l = new QVBoxLayout(tab);
        l->setContentsMargins(0, 0, 0, 0);
    }
    // Stretch 1 gives the tabs all the height left over by the fixed header and the status line.
    v->addWidget(PageTabs, 1);

    auto *status = Make<QFrame>("StatusPanel");
    status->setFrameShape(QFrame::NoFrame);
    auto *sl = new QHBoxLayout(status);
    sl->setContentsMargins(6, 2, 6, 2);
    // The status text takes the spare width (stretch 1). The progress bar keeps a fixed 240 px at
    // the right.
    StatusLabel = Make<QLabel>("StatusLabel");
    SetPixelFont(StatusLabel, 13);
    StatusLabel->setMinimumHeight(20);
    StatusProgressBar = Make<QProgressBar>("ProgressBar1");
    StatusProgressBar->setFixedWidth(240);
    sl->addWidget(StatusLabel, 1);
    sl->addWidget(StatusProgressBar);
    v->addWidget(status);

    // setCentralWidget makes the window the owner of the whole tree built above.
    form->setCentralWidget(central);
}

void TMainFormControls::BuildMenus(QMainWindow *form)
{
    // The order of the addMenu calls is the order on the bar: product menu, File, Display,
    // Favorites, Tools, Program settings.
    QMenuBar *bar = form->menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    // The product-name menu holds the contact items and the About box until
    // start-up moves them into "Tools".
    ProductMenu = bar->addMenu(QStringLiteral("Orvanta"));
    ProductMenu->setObjectName(QStringLiteral("MenuItem8"));
    // Of the four contact items, only FaceBook1 is kept as a member. The others are reachable only
    // by their object names.
    Contact1 = ProductMenu->addMenu(QStringLiteral("Contact Quillfen Software"));
    Contact1->setObjectName(QStringLiteral("Contact1"));
    AddItem(Contact1, "VisitQuillfenSoftware1", QStringLiteral("Visit Quillfen Software on the web"));
    AddItem(Contact1, "YouTube1", QStringLiteral("Visit Quillfen Software on YouTube"));
    FaceBook1 = AddItem(Contact1, "FaceBook1", QStringLiteral("Visit Quillfen on Facebook"));
    AddItem(Contact1, "eMailQuillfen1", QStringLiteral("eMail Quillfen Software"));
    AboutOrvanta1 = AddItem(ProductMenu, "AboutOrvanta1", QStringLiteral("About Orvanta"));

    FileMenu = bar->addMenu(QStringLiteral("File"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    // None of the File items is stored, so code that connects them must look each one up by its
    // object name.
    AddItem(FileMenu, "Menu_open", QStringLiteral("Open..."));
    AddItem(FileMenu, "SaveCoinData1", QStringLiteral("Save this collection file"));
    AddItem(FileMenu, "SavePriceData1", QStringLiteral("Save price list changes"));
    AddItem(FileMenu, "SaveEbookData1", QStringLiteral("Save eBook changes"));
    AddItem(FileMenu, "SaveAllChanges1", QStringLiteral("Save all changes"));
    FileMenu->addSeparator();
    AddItem(FileMenu, "Addcountries1", QStringLiteral("Add Countries"));
    AddItem(FileMenu, "UserGrades1", QStringLiteral("User defined Grade Scales"));
    AddItem(FileMenu, "Userfields1", QStringLiteral("User defined Fields"));
    FileMenu->addSeparator();
    AddItem(FileMenu, "Exit1", QStringLiteral("Exit"));

    DisplayMenu = bar->addMenu(QStringLiteral("Display"));
    DisplayMenu->setObjectName(QStringLiteral("DisplayMenu"));
    // "Expand all" and "Collapse all" are the series tree view's own.
    AddItem(DisplayMenu, "QuarterForm1", QStringLiteral("Special Series Images"));

    FavoritesMenu = bar->addMenu(QStringLiteral("Favorites"));
    FavoritesMenu->setObjectName(QStringLiteral("FavoritesMenu"));
    // Both submenus are created empty here.
    RecentSeriesMenu = FavoritesMenu->addMenu(QStringLiteral("Recently used series"));
    RecentSeriesMenu->setObjectName(QStringLiteral("RecentSeriesMenu"));
    FavoriteSeriesMenu = FavoritesMenu->addMenu(QStringLiteral("Favorite series"));
    FavoriteSeriesMenu->setObjectName(QStringLiteral("FavoriteSeriesMenu"));

    ToolsMenu = bar->addMenu(QStringLiteral("Tools"));
    ToolsMenu->setObjectName(QStringLiteral("MenuItem16"));
    AddItem(ToolsMenu, "Tipoftheday1", QStringLiteral("Tip of the Day"));
    AddItem(ToolsMenu, "Bullionvalues1", QStringLiteral("Bullion Values"));
    AddItem(ToolsMenu, "Repository1", QStringLiteral("Image Repository"));
    AddItem(ToolsMenu, "NationalBanklist1", QStringLiteral("National Bank List"));
    AddItem(ToolsMenu, "Polygoncoinstool1", QStringLiteral("Polygon coins tool"));
    AddItem(ToolsMenu, "SerialNumberexplorer1", QStringLiteral("Serial Number Explorer"));
    // The date converters share one submenu, and each item is found by its object name.
    QMenu *dates = ToolsMenu->addMenu(QStringLiteral("Date Converters"));
    dates->setObjectName(QStringLiteral("DateConverters1"));
    AddItem(dates, "Hebrewdateconverter1", QStringLiteral("Hebrew date converter"));
    AddItem(dates, "Romannumberconverter1", QStringLiteral("Roman number converter"));
    AddItem(dates, "Arabdateconverter1", QStringLiteral("Arab date converter"));
    AddItem(dates, "BurmeseDateConverter1", QStringLiteral("Burmese date converter"));
    AddItem(dates, "ThaiDateConverter1", QStringLiteral("Thailand date converter"));
    AddItem(dates, "BengaliDateConverter1", QStringLiteral("Bengali date converter"));
    AddItem(dates, "NapaleseDateConverter1", QStringLiteral("Nepal date converter"));
    AddItem(dates, "JapaneseDateConverter1", QStringLiteral("Japanese date converter"));
    AddItem(dates, "ChinaDateConverter1", QStringLiteral("China date converter"));
    AddItem(dates, "EthiopianDateConverter1", QStringLiteral("Ethiopian date converter"));
    ToolsMenu->addSeparator();
    AddItem(ToolsMenu, "Searchfortext1", QStringLiteral("Find Text"));
    AddItem(ToolsMenu, "Findcoinbyitemnumber1", QStringLiteral("Find a coin by item number"));
    AddItem(ToolsMenu, "FindCatalog1", QStringLiteral("Find a catalog number"));
    QMenu *tracking = ToolsMenu->addMenu(QStringLiteral("Coin tracking"));
    tracking->setObjectName(QStringLiteral("CoinTracking1"));
    // "&&" gives a literal ampersand in the caption, because a single "&" marks a keyboard
    // mnemonic in Qt.
    AddItem(tracking, "Searchtrack1", QStringLiteral("Search && track"));
    AddItem(tracking, "Findnexttrackedcoin1", QStringLiteral("Find next tracked coin"));
    AddItem(tracking, "Trackallcoinsinselectedseries1", QStringLiteral("Track all coins in selected series"));
    AddItem(tracking, "Untrackallcoinsinselectedseries1", QStringLiteral("Untrack all coins in selected series"));
    AddItem(tracking, "Trackthecoinsinthereportbin1", QStringLiteral("Track the coins in the report bin"));
    AddItem(tracking, "Placetrackedcoinsinreportbin1", QStringLiteral("Place tracked coins in report bin"));
    QMenu *reportEditing = ToolsMenu->addMenu(QStringLiteral("Report Editing"));
    reportEditing->setObjectName(QStringLiteral("ReportEditing1"));
    AddItem(reportEditing, "ReportData1", QStringLiteral("Filters and Sorting"));
    AddItem(reportEditing, "ReportEditor1", QStringLiteral("Report Editor"));
    ToolsMenu->addSeparator();
    AddItem(ToolsMenu, "Checkforimageupdates1", QStringLiteral("Check for image updates"));
    AddItem(ToolsMenu, "Checkforprogramupdates1", QStringLiteral("Check for program  updates"));
    AddItem(ToolsMenu, "AutoAdd1", QStringLiteral("Adding new coin types"));
    // The text service is kept out of sight: nothing shows this item.
    AddItem(ToolsMenu, "BlueToothMenuItem", QStringLiteral("Enable bluetooth service"))->setVisible(false);
    ToolsMenu->addSeparator();

    OptionsMenu = bar->addMenu(QStringLiteral("Program settings"));
    OptionsMenu->setObjectName(QStringLiteral("OptionsMenu"));
    // The options are checkable. Their check marks come from the settings through
    // ApplyMenuSettings of the window.
    AddItem(OptionsMenu, "AutoSave1", QStringLiteral("Automatically save the collection every 15 minutes"), true);
    AddItem(OptionsMenu, "AutoBin1", QStringLiteral("Automatically add new coins to the report bin"), true);
    // The status-icons option is the series tree view's own.
    AddItem(OptionsMenu, "HighContrast1", QStringLiteral("Use large fonts"), true);
    AddItem(OptionsMenu, "MenuShortcuts1", QStringLiteral("Menu Shortcuts"));

    // Commands reached only by their keyboard shortcuts: kept on the window
    // so the shortcuts work while the items are not shown in any menu.
    const std::pair<const char *, const char *> hidden[] = {
        {"PullToFront1", "Bring windows forward"}, {"ResizeMainWindow1", "Resize main window"},
        {"PreviousItem1", "Go to previous item number"}, {"NextItem1", "Go to next item number"},
        {"CopyPrices1", "Copy prices"}, {"PastePrices1", "Paste prices"}};
    // Each action is parented to form and added to it with addAction. Qt's default shortcut
    // context is the window, so the shortcuts fire while the window is active even though no menu
    // lists the actions. Like the menu items, they are found by their object names.
    for (const auto &[name, caption] : hidden) {
        auto *a = new QAction(QString::fromLatin1(caption), form);
        a->setObjectName(QString::fromLatin1(name));
        form->addAction(a);
    }
}

QWidget *TMainFormControls::BuildSeriesPage()
{
    auto *page = Make<QWidget>("SeriesPage");
    // A plain QBoxLayout, whose direction can be changed with setDirection, holds the view area
    // and the side panel.
    SeriesPageLayout = new QBoxLayout(QBoxLayout::LeftToRight, page);
    SeriesPageLayout->setContentsMargins(0, 0, 0, 0);
    SeriesPageLayout->setSpacing(0);

    // Stretch 1 gives the view area the spare width. The side panel gets only its size hint.
    SeriesPageLayout->addWidget(BuildSeriesViewArea(), 1);

    // Side panel with the Image, Themes and Stats pages.
    itsLayout = Make<QWidget>("itsLayout");
    auto *side = new QHBoxLayout(itsLayout);
    side->setContentsMargins(4, 4, 0, 0);
    side->setSpacing(0);
    SideTabs = Make<QTabWidget>("TabControl2");
    SideTabs->setTabPosition(QTabWidget::South);
    // Like the page tabs, the side tabs take no focus from the keyboard.
    SideTabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    Tab2Image = MakePage("Tab2Image", SideImage);
    Tab2Themes = MakePage("Tab2Themes", SideThemes);
    Tab2Stats = MakePage("Tab2Stats", SideStats);
    SideTabs->addTab(Tab2Image, QStringLiteral("Image"));
    SideTabs->addTab(Tab2Themes, QStringLiteral("Themes"));
    SideTabs->addTab(Tab2Stats, QStringLiteral("Stats"));
    side->addWidget(SideTabs, 1);

    // These builders install layouts on Tab2Image, Tab2Themes and Tab2Stats, so they must run
    // after those pages have been made above.
    BuildImageSidePage();
    BuildThemesSidePage();
    BuildStatsSidePage();
    // The column of paper-layout buttons is added after the side tabs, to their right.
    side->addWidget(BuildPaperTabs());
    SeriesPageLayout->addWidget(itsLayout);
    return page;
}

// The tree with its scroll buttons, the enlarged picture that takes its
// place, and the caption beside them.
QWidget *TMainFormControls::BuildSeriesViewArea()
{
    // From left to right, one row holds the 36 px caption column, the tree panel and the
    // enlarged-picture panel. The tree panel and the picture panel both have stretch 1.
    SeriesViewArea = Make<QWidget>("Layout20");
    auto *area = new QHBoxLayout(SeriesViewArea);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);

    BigLabelLayout = Make<QWidget>("BigLabelLayout");
    BigLabelLayout->setFixedWidth(36);
    // The caption is rotated by -90 and is a child of BigLabelLayout, which has no layout, so the
    // caption is placed by hand.
    BigLabel = new TRotatedLabel(-90, BigLabelLayout);
    BigLabel->setObjectName(QStringLiteral("BigLabel"));
    SetPixelFont(BigLabel, 20, true);
    BigLabel->setToolTip(QStringLiteral("Double-click to open the image in your default image program"));
    BigLabel->setStatusTip(BigLabel->toolTip());
    area->addWidget(BigLabelLayout);

    TreeBaseLayout = Make<QWidget>("SeriesTreePanel");
    auto *tree = new QHBoxLayout(TreeBaseLayout);
    tree->setContentsMargins(0, 0, 0, 0);
    tree->setSpacing(0);
    // ---- Place of the series tree view: it adds its widget, with its own
    // scroll bar and arrow buttons, to TreeLayout's layout. ----
    TreeLayout = Make<QWidget>("SeriesTreePlace");
    // A plain QWidget paints a stylesheet background only with WA_StyledBackground. Without this
    // attribute, the white background rule would not show.
    TreeLayout->setAttribute(Qt::WA_StyledBackground);
    auto *treeInside = new QVBoxLayout(TreeLayout);
    treeInside->setContentsMargins(0, 0, 0, 0);
    tree->addWidget(TreeLayout, 1);
    area->addWidget(TreeBaseLayout, 1);

    // The picture panel sits in the same row as the tree panel and starts with tag 0.
    ImagePanel = Make<QWidget>("ImagePanel");
    ImagePanel->setProperty("Tag", 0);
    auto *ip = new QGridLayout(ImagePanel);
    BigImage = Make<QLabel>("BigImage");
    BigImage->setAlignment(Qt::AlignCenter);
    BigImage->setToolTip(QStringLiteral("Click to magnify"));
    ip->addWidget(BigImage, 0, 0);
    // The magnifier is a child of ImagePanel but is not put in its grid. It floats at a fixed
    // 150x150 over BigImage wherever it is moved.
    MagnifierGlass = Make<QLabel>("MagnifierGlass1", ImagePanel);
    MagnifierGlass->setFixedSize(150, 150);
    area->addWidget(ImagePanel, 1);
    return SeriesViewArea;
}

// Image side page: the pictures and buttons are placed by the layout rules.
void TMainFormControls::BuildImageSidePage()
{
    auto *imgPage = new QVBoxLayout(Tab2Image);
    imgPage->setContentsMargins(0, 0, 0, 0);
    // ImageSidePanel has no layout. The picture panels, labels, button, checkbox and picker below
    // are its direct children and are placed by hand.
    ImageSidePanel = new TSizePanel;
    ImageSidePanel->setObjectName(QStringLiteral("Panel6"));
    imgPage->addWidget(ImageSidePanel);
    // The calls write ObverseImage, ObverseNoImageLabel, ReverseImage and ReverseNoImageLabel
    // through their out-pointers. The two loops below use those members, so the calls must come
    // first.
    ObversePanel = MakePicturePanel("Panel1", "Image2", &ObverseImage, "ObverseNoImageLabel", &ObverseNoImageLabel, ImageSidePanel);
    ReversePanel = MakePicturePanel("Panel2", "Image3", &ReverseImage, "ReverseNoImageLabel", &ReverseNoImageLabel, ImageSidePanel);
    // Long-form hints: on the status line while the pointer is over them.
    for (QLabel *img : {ObverseImage, ReverseImage}) {
        img->setToolTip(QStringLiteral("Click to see the larger view of this image"));
        img->setStatusTip(img->toolTip());
    }
    for (QLabel *note : {ObverseNoImageLabel, ReverseNoImageLabel}) {
        note->setToolTip(QStringLiteral("No image is attached to this series"));
        note->setStatusTip(note->toolTip());
    }
    ObverseLabel = Make<QLabel>("ObverseLabel", QStringLiteral("Obverse"), ImageSidePanel);
    ReverseLabel = Make<QLabel>("ReverseLabel", QStringLiteral("Reverse"), ImageSidePanel);
    for (QLabel *l : {ObverseLabel, ReverseLabel}) {
        SetPixelFont(l, 16, true);
        // adjustSize gives each label its natural size, because no layout sizes the children of
        // ImageSidePanel.
        l->adjustSize();
    }
    ViewSizeBtn = Make<QPushButton>("ViewSizeBtn", QStringLiteral("View Size"), ImageSidePanel);
    ViewSizeBtn->setFixedSize(110, 32);
    FavoriteBox = Make<QCheckBox>("FavoriteBox", QStringLiteral("Favorite series"), ImageSidePanel);
    FavoriteBox->adjustSize();
    StackPickerLayout = Make<QWidget>("StackPickerLayout", ImageSidePanel);
    auto *stack = new QHBoxLayout(StackPickerLayout);
    stack->setContentsMargins(0, 0, 0, 0);
    StackPickerBox = Make<QComboBox>("StackPickerBox");
    StackPickerBox->addItems({QStringLiteral("Australia"), QStringLiteral("Euro"), QStringLiteral("United States")});
    // Index 2 selects the third entry of the three just added.
    StackPickerBox->setCurrentIndex(2);
    LegendCheckBox = Make<QCheckBox>("LegendCheckBox", QStringLiteral("Show legend"));
    // The legend starts switched on.
    LegendCheckBox->setChecked(true);
    stack->addWidget(StackPickerBox);
    stack->addWidget(LegendCheckBox);
    // As with the labels, the picker row needs its natural size, since it is placed by hand.
    StackPickerLayout->adjustSize();
}

// Themes side page: the theme rows are children of ThemesContent.
void TMainFormControls::BuildThemesSidePage()
{
    auto *themesPage = new QVBoxLayout(Tab2Themes);
    themesPage->setContentsMargins(0, 0, 0, 0);
    // ThemesContent has no layout, and ThemespacerLabel and the theme rows are its direct
    // children.
    ThemesContent = new TSizePanel;
    ThemesContent->setObjectName(QStringLiteral("ThemesContent"));
    ThemespacerLabel = Make<QLabel>("ThemespacerLabel", ThemesContent);
    ThemesBox = Make<QScrollArea>("ThemesBox");
    ThemesBox->setFrameShape(QFrame::NoFrame);
    // With widgetResizable off, the scroll area keeps the content at its own size and scrolls when
    // that size exceeds the viewport. Whoever adds rows must set the content's size.
    ThemesBox->setWidgetResizable(false);
    ThemesBox->setWidget(ThemesContent);
    themesPage->addWidget(ThemesBox);
}

// Stats side page: the statistics labels are children of StatsContent,
// which the statistics page lays out itself.
void TMainFormControls::BuildStatsSidePage()
{
    // StatsContent is made first so that NextSeriesLabel can be created as its child.
    // MakeScrollBox then stretches the content to the viewport.
    StatsContent = Make<QWidget>("StatsContent");
    NextSeriesLabel = Make<QLabel>("Label45", StatsContent);
    StatsScrollBox = MakeScrollBox("ScrollBox1", StatsContent);
    auto *statsPage = new QVBoxLayout(Tab2Stats);
    statsPage->setContentsMargins(0, 0, 0, 0);
    statsPage->addWidget(StatsScrollBox);
}

// The tab column that stands for the side tabs in the paper layout.
QWidget *TMainFormControls::BuildPaperTabs()
{
    PaperTabsLayout = new TSizePanel;
    PaperTabsLayout->setObjectName(QStringLiteral("PaperTabsLayout"));
    PaperTabsLayout->setFixedWidth(124);
    // The buttons are placed at fixed positions: y runs 8, 56, 104 (a 48 px step), and each button
    // is 103x40, leaving 8 px between them.
    int y = 8;
    const std::pair<const char *, QString> corners[] = {{"ImageCornerButton", QStringLiteral("Image")},
                                                        {"ThemesCornerButton", QStringLiteral("Themes")},
                                                        {"StatsCornerButton", QStringLiteral("Stats")}};
    int tag = 0;
    for (const auto &[name, caption] : corners) {
        auto *b = Make<QPushButton>(name, caption, PaperTabsLayout);
        // The buttons get tags 0, 1, 2 in the same order as the side tabs were added: Image,
        // Themes, Stats.
        b->setProperty("Tag", tag++);
        b->setProperty("CornerButton", true);
        b->setProperty("StyleLookup", QStringLiteral("CornerButtonStyleUp"));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(0, y, 103, 40);
        y += 48;
    }
    // The loop keeps no pointers, so the buttons are looked up by name. A renamed button would
    // come back null here.
    ImageCornerButton = PaperTabsLayout->findChild<QPushButton *>(QStringLiteral("ImageCornerButton"));
    ThemesCornerButton = PaperTabsLayout->findChild<QPushButton *>(QStringLiteral("ThemesCornerButton"));
    StatsCornerButton = PaperTabsLayout->findChild<QPushButton *>(QStringLiteral("StatsCornerButton"));
    // There is one shadow effect for the three buttons. In Qt, a graphics effect is installed on
    // one widget at a time, and setGraphicsEffect takes ownership. The shadow starts on the Image
    // button.
    CornerButtonShadow = new QGraphicsDropShadowEffect;
    CornerButtonShadow->setObjectName(QStringLiteral("ShadowEffect1"));
    CornerButtonShadow->setBlurRadius(8);
    CornerButtonShadow->setOffset(2, 2);
    ImageCornerButton->setGraphicsEffect(CornerButtonShadow);
    return PaperTabsLayout;
}

QWidget *TMainFormControls::BuildPricingPage()
{
    auto *page = Make<QWidget>("PricingPage");
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // The header is a fixed 44 px high. Its four groups are children without a layout. Here they
    // get their sizes, and only the name group gets a position.
    PricingHeader = new TSizePanel;
    PricingHeader->setObjectName(QStringLiteral("PricingHeader"));
    PricingHeader->setFixedHeight(44);
    PricingHeader->setAttribute(Qt::WA_StyledBackground);

    PriceListNameLayout = Make<QWidget>("Layout13", PricingHeader);
    // The name group and the title inside it both cover the 330x44 area at the header's left.
    PriceListNameLayout->setGeometry(0, 0, 330, 44);
    PriceTitleLayout = Make<QWidget>("Layout19", PriceListNameLayout);
    PriceTitleLayout->setGeometry(0, 0, 330, 44);
    PriceCountryLabel = Make<QLabel>("Label132", PriceTitleLayout);
    SetPixelFont(PriceCountryLabel, 18, true);
    PriceDateLabel = Make<QLabel>("Label139", PriceTitleLayout);
    SetPixelFont(PriceDateLabel, 16);

    PriceColumnsLayout = Make<QWidget>("Layout17", PricingHeader);
    auto *cols = new QHBoxLayout(PriceColumnsLayout);
    cols->setContentsMargins(0, 6, 0, 6);
    cols->addWidget(Caption(QStringLiteral("Columns:")));
    PriceColWidthBox = Make<QComboBox>("PriceColWidthBox");
    // The width choices come from the price grid's list of names, with the normal width selected.
    PriceColWidthBox->addItems(PriceColumnWidthNames());
    PriceColWidthBox->setCurrentIndex(ColWidthNormal);
    cols->addWidget(PriceColWidthBox);
    PriceColumnsLayout->setFixedSize(170, 44);

    PriceButtonsLayout = Make<QWidget>("Layout18", PricingHeader);
    auto *btns = new QHBoxLayout(PriceButtonsLayout);
    btns->setContentsMargins(0, 6, 0, 6);
    const std::pair<const char *, const char *> rowButtons[] = {{"AddPriceBtn", "Add"},
                                                                {"ClonePriceBtn", "Clone"},
                                                                {"DeletePriceBtn", "Delete"},
                                                                {"PopulateBtn", "Populate"},
                                                                {"UndoPriceBtn", "Undo"}};
    for (const auto &[name, caption] : rowButtons) {
        auto *b = Make<QPushButton>(name, QString::fromLatin1(caption));
        b->setMinimumWidth(76);
        btns->addWidget(b);
    }
    // The width comes from the size hint after the five buttons are added, each at least 76 px
    // wide, so the group holds them all. The height matches the header.
    PriceButtonsLayout->setFixedSize(PriceButtonsLayout->sizeHint().width(), 44);

    ForexLayout = Make<QWidget>("Layout11", PricingHeader);
    auto *fx = new QHBoxLayout(ForexLayout);
    fx->setContentsMargins(0, 0, 8, 0);
    ForexLabel = Make<QLabel>("ForexLabel");
    ForexLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetPixelFont(ForexLabel, 14);
    fx->addWidget(ForexLabel);
    // The exchange-rate text is right-aligned within a fixed 280x44 box, 8 px in from its right
    // edge.
    ForexLayout->setFixedSize(280, 44);
    v->addWidget(PricingHeader);

    // ---- Place of the price grid: it adds its widget to PriceGridPanel. ----
    PriceGridPanel = Make<QWidget>("PriceGridPanel");
    // The warning label sits first in the grid panel's layout, above the grid that is added later.
    auto *grid = new QVBoxLayout(PriceGridPanel);
    WarningLabelPrices = Make<QLabel>("WarningLabelPrices");
    WarningLabelPrices->setAlignment(Qt::AlignCenter);
    SetPixelFont(WarningLabelPrices, 18);
    grid->addWidget(WarningLabelPrices);
    v->addWidget(PriceGridPanel, 1);
    return page;
}

QWidget *TMainFormControls::BuildCoinsPage(QMainWindow *form)
{
    auto *page = Make<QWidget>("CoinsPage");
    // From left to right, one row holds the settings panel, the centre column with stretch 1, then
    // the image slide strip and the thumbnail panel.
    auto *h = new QHBoxLayout(page);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);

    h->addWidget(BuildCoinsSettingPanel());

    auto *center = Make<QWidget>("CoinsCenter");
    auto *cv = new QVBoxLayout(center);
    cv->setContentsMargins(4, 4, 4, 4);
    BuildCoinGridArea(cv);
    h->addWidget(center, 1);

    BuildThumbnailStrip(h);
    // The date pop-up is made here as a child of form, not of the page, so it is not placed in the
    // Coins page's layout.
    BuildDatePopupControls(form);
    return page;
}

// Settings panel at the left, closed down to its slide strip. The Coins
// page puts its view settings into SettingScrollBox when it is embedded.
QWidget *TMainFormControls::BuildCoinsSettingPanel()
{
    SettingPanel = Make<QWidget>("SettingPanel");
    auto *sp = new QHBoxLayout(SettingPanel);
    sp->setContentsMargins(0, 0, 0, 0);
    sp->setSpacing(0);
    SettingScrollBox = Make<QScrollArea>("SettingScrollBox");
    SettingScrollBox->setWidgetResizable(true);
    SettingScrollBox->setFrameShape(QFrame::NoFrame);
    // The closed panel is as wide as its strip: the list must shrink to nothing.
    SettingScrollBox->setMinimumSize(0, 0);
    // The Ignored horizontal policy lets the layout give the scroll box zero width when the panel
    // is closed.
    SettingScrollBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    sp->addWidget(SettingScrollBox, 1);
    SettingSlideLabelPanel = new TSizePanel;
    SettingSlideLabelPanel->setObjectName(QStringLiteral("SettingSlideLabelPanel"));
    // The 24 px strip has no layout. Its gradient background and its label, rotated by -90, are
    // placed by hand.
    SettingSlideLabelPanel->setFixedWidth(24);
    SettingSlideBackground = Make<QWidget>("Rectangle9", SettingSlideLabelPanel);
    SettingSlideBackground->setAttribute(Qt::WA_StyledBackground);
    SettingSlideLabel = new TRotatedLabel(-90, SettingSlideLabelPanel);
    SettingSlideLabel->setObjectName(QStringLiteral("SettingSlideLabel"));
    SetPixelFont(SettingSlideLabel, 12);
    // The strip starts with the closed caption, which matches the closed settings panel.
    SettingSlideLabel->setText(SettingsClosedCaption);
    sp->addWidget(SettingSlideLabelPanel);
    return SettingPanel;
}

// ---- Place of the coin grid: the Coins page fills CoinGridPanel with its
// grid, notice and totals; the report bin's picture and count go under it. ----
void TMainFormControls::BuildCoinGridArea(QVBoxLayout *cv)
{
    CoinGridPanel = Make<QWidget>("CoinGridPanel");
    auto *gp = new QGridLayout(CoinGridPanel);
    gp->setContentsMargins(0, 0, 0, 0);
    // Stretch 3 gives the grid the spare height. The report-bin panel below keeps its natural
    // height.
    cv->addWidget(CoinGridPanel, 3);
    // The report bin: its picture and count.
    auto *binPanel = Make<QWidget>("BinPanel");
    auto *bp = new QGridLayout(binPanel);
    bp->setContentsMargins(4, 0, 4, 0);
    // The "Report Bin" caption spans both columns, centred. The picture and the count sit beneath
    // it, side by side.
    bp->addWidget(Caption(QStringLiteral("Report Bin"), 14, true), 0, 0, 1, 2, Qt::AlignHCenter);
    BinImage = Make<QToolButton>("BinImage");
    BinImage->setFixedSize(52, 52);
    BinImage->setIconSize(QSize(48, 48));
    BinImage->setAutoRaise(true);
    BinImage->setToolTip(QStringLiteral("The report bin is a list of coins specifically designated to be included "
                                        "in any reports."));
    BinImage->setAccessibleName(QStringLiteral("Report Bin"));
    // The count starts at "0" until ShowBinPicture of the window sets it.
    BinLabel = Make<QLabel>("BinLabel", QStringLiteral("0"));
    SetPixelFont(BinLabel, 18);
    bp->addWidget(BinImage, 1, 0);
    bp->addWidget(BinLabel, 1, 1);
    cv->addWidget(binPanel);
}

// Thumbnail strip at the right: its slide strip, and the pictures
// beside it, closed down to nothing.
void TMainFormControls::BuildThumbnailStrip(QHBoxLayout *h)
{
    ThumbnailPanel = Make<QWidget>("ThumbnailPanel");
    // A fixed width of 0 is the closed state of the thumbnail panel, which needs a new fixed width
    // to open.
    ThumbnailPanel->setFixedWidth(0);
    ImageSlideLabelPanel = new TSizePanel;
    ImageSlideLabelPanel->setObjectName(QStringLiteral("ImageSlideLabelPanel"));
    ImageSlideLabelPanel->setFixedWidth(24);
    ImageSlideBackground = Make<QWidget>("Rectangle10", ImageSlideLabelPanel);
    ImageSlideBackground->setAttribute(Qt::WA_StyledBackground);
    // This label is rotated the other way from the settings strip's label (90 against -90).
    ImageSlideLabel = new TRotatedLabel(90, ImageSlideLabelPanel);
    ImageSlideLabel->setObjectName(QStringLiteral("ImageSlideLabel"));
    SetPixelFont(ImageSlideLabel, 12);
    ImageSlideLabel->setText(QStringLiteral("\u25BC Images \u25BC"));
    // The strip is added before the panel, so it sits between the centre column and the pictures.
    h->addWidget(ImageSlideLabelPanel);
    h->addWidget(ThumbnailPanel);
}

// The date pop-up of the purchase and sale date boxes.
void TMainFormControls::BuildDatePopupControls(QMainWindow *form)
{
    // The pop-up is built once, and its rows from top to bottom are: month navigation, weekday
    // captions, day area, then the Today and Cancel buttons.
    DatePopup = new TDatePopup(form);
    DatePopup->setObjectName(QStringLiteral("DatePopup"));
    auto *dp = new QVBoxLayout(DatePopup);
    dp->setContentsMargins(8, 6, 8, 6);
    dp->setSpacing(4);
    auto *head = new QHBoxLayout;
    PrevMonthButton = Make<QToolButton>("ImageViewer1");
    NextMonthButton = Make<QToolButton>("ImageViewer2");
    PrevMonthButton->setArrowType(Qt::LeftArrow);
    NextMonthButton->setArrowType(Qt::RightArrow);
    // The month arrows take no focus and show a raised border only while the pointer is over them.
    for (QToolButton *b : {PrevMonthButton, NextMonthButton}) {
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    MonthLabel = Make<QLabel>("MonthLabel");
    YearLabel = Make<QLabel>("YearLabel");
    SetPixelFont(MonthLabel, 16, true);
    SetPixelFont(YearLabel, 16, true);
    head->addWidget(PrevMonthButton);
    head->addStretch(1);
    head->addWidget(MonthLabel);
    head->addWidget(YearLabel);
    head->addStretch(1);
    head->addWidget(NextMonthButton);
    dp->addLayout(head);
    // Weekday captions, Sunday first, over the day columns.
    auto *week = new QHBoxLayout;
    week->setSpacing(2);
    for (const char *day : {"S", "M", "T", "W", "T", "F", "S"}) {
        auto *l = new QLabel(QString::fromLatin1(day));
        // The seven captions are each a fixed 24 px wide, centred. The trailing stretch keeps them
        // packed at the left.
        l->setFixedWidth(24);
        l->setAlignment(Qt::AlignCenter);
        week->addWidget(l);
    }
    week->addStretch(1);
    dp->addLayout(week);
    DayArea = Make<QWidget>("DayArea");
    // The day area has no layout and is sized for 7 columns by 6 rows of 26 px (182x156). A 31-day
    // month whose first day falls on a Saturday needs all six rows: one day in the first row, four
    // full weeks, then two days.
    DayArea->setFixedSize(7 * 26, 6 * 26);
    dp->addWidget(DayArea);
    auto *foot = new QHBoxLayout;
    // The buttons keep their object names, Button9 and Button10, as they stand.
    TodayButton = Make<QPushButton>("Button9", QStringLiteral("Today"));
    DateCancelButton = Make<QPushButton>("Button10", QStringLiteral("Cancel"));
    foot->addWidget(TodayButton);
    foot->addWidget(DateCancelButton);
    dp->addLayout(foot);
}

