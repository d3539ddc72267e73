/*
 * Builds the tabbed list pager and its six pages, each reading a core view. These are the outline
 * tree, the To Do, Projects, Goals and Done lists through row list models, and the statistics
 * label. The pages' choosers, check box and the goals list's hover are connected to view handlers
 * run through the core's Guarded. The To Do view calls back to keep the check box in step.
 * Building order decides the tab order, and captions come later from RetranslateCaptions.
 */
#include "mainwindow/ListPages.h"

#include "app/AppCore.h"
#include "views/Done.h"
#include "views/Goals.h"
#include "views/Outline.h"
#include "views/Projects.h"
#include "views/Statistics.h"
#include "views/ToDo.h"
#include "widgets/MarkupComboBox.h"
#include "widgets/MarkupLabel.h"
#include "widgets/OutlineModel.h"
#include "widgets/OutlineTreeView.h"
#include "widgets/RowListBinding.h"
#include "widgets/RowListModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Wide enough for a date with the repetition mark, and for a context's name.
constexpr int DateWidth = 112;
// Used by the context column of the To Do and Done lists.
constexpr int ContextWidth = 130;

// A column's width, or the rest of the list's width (Stretch).
struct TColumn {
    // For a fixed column, its width in pixels; 0 without stretch hides the column.
    int width;
    bool stretch = false;
};

// Columns take the initializer's order from index 0 up. For example {{0}, {25}, {0, true},
// {DateWidth}} hides column 0, fixes column 1 at 25 pixels, stretches column 2 and fixes column 3
// at 112.
void SetColumns(QTreeView* list, std::initializer_list<TColumn> columns)
{
    QHeaderView* header = list->header();
    // Without this the last section would also stretch, overriding its fixed width.
    header->setStretchLastSection(false);
    // A zero minimum lets narrow fixed widths, such as 20, be applied as given.
    header->setMinimumSectionSize(0);
    int index = 0;
    for (const TColumn& column : columns) {
        header->setSectionResizeMode(index,
                                     column.stretch ? QHeaderView::Stretch : QHeaderView::Fixed);
        if (!column.stretch)
            header->resizeSection(index, column.width);
        // The sort key is the rows' order, never shown.
        list->setColumnHidden(index, column.width == 0 && !column.stretch);
        ++index;
    }
}

// Creates the vertical layout installed on the page, with 4-pixel margins and spacing.
QVBoxLayout* PageLayout(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    return layout;
}

} // namespace

// Tabs come in the order built: Outline, To Do, Projects, Goals, Statistics, Done. Each page reads
// its core view here, so those views must already exist.
TListPages::TListPages(const TIconImages& icons, QWidget* parent)
    : QObject(parent), pgrLists(new QTabWidget(parent))
{
    pgrLists->setObjectName(u"pgrLists"_qs);
    pgrLists->setDocumentMode(true);
    BuildOutlinePage(icons);
    BuildToDoPage(icons);
    BuildProjectsPage(icons);
    BuildGoalsPage(icons);
    BuildStatisticsPage(icons);
    BuildDonePage(icons);
}

// The views and their models go with the pager, which the window destroys before the core.
TListPages::~TListPages()
{
    // The To Do view holds a callback that captures this object; clearing it keeps the view from
    // calling into a destroyed page set.
    Core().TodoView()->SetOnIncludeIncludedChange(nullptr);
}

QWidget* TListPages::AddPage(const QString& name)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    // The tab's caption stays empty until RetranslateCaptions.
    pgrLists->addTab(page, QString());
    return page;
}

QTreeView* TListPages::AddList(QWidget* page, const QString& name, TRowListModel* model,
                               const TIconImages& icons)
{
    auto* list = new QTreeView(page);
    list->setObjectName(name);
    // The binding joins the model to the list as one of its children; BuildGoalsPage finds it
    // again with findChild.
    new TRowListBinding(list, model, icons);
    // The request is left to the main window, which connects customContextMenuRequested for each
    // of ItemViews.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    return list;
}

void TListPages::BuildOutlinePage(const TIconImages& icons)
{
    pgOutline = AddPage(u"pgOutline"_qs);
    outlineModel = new TOutlineModel(Core().Outline()->Tree(), pgOutline);
    treeOutline = new TOutlineTreeView(outlineModel, icons, pgOutline);
    treeOutline->setObjectName(u"treeOutline"_qs);
    treeOutline->setContextMenuPolicy(Qt::CustomContextMenu);
    PageLayout(pgOutline)->addWidget(treeOutline);
    // Entering the page goes on to the tree.
    pgOutline->setFocusProxy(treeOutline);
}

void TListPages::BuildToDoPage(const TIconImages& icons)
{
    pgToDo = AddPage(u"pgToDo"_qs);
    TTodoView& view = *Core().TodoView();
    labToDoContext = new QLabel(pgToDo);
    labToDoContext->setObjectName(u"labToDoContext"_qs);
    cboxToDoContext = new TMarkupComboBox(view.ContextChooser(), icons, pgToDo);
    cboxToDoContext->setObjectName(u"cboxToDoContext"_qs);
    cboxToDoContext->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // AdjustToContents with a minimum of 16 characters keeps the chooser from shrinking below that
    // for short context names.
    cboxToDoContext->setMinimumContentsLength(16);
    labToDoContext->setBuddy(cboxToDoContext);
    chkToDoSubContexts = new QCheckBox(pgToDo);
    chkToDoSubContexts->setObjectName(u"chkToDoSubContexts"_qs);
    toDoModel = new TRowListModel(view.List(), pgToDo);
    tlToDo = AddList(pgToDo, u"tlToDo"_qs, toDoModel, icons);
    // Six columns: the hidden sort key, 25 pixels, the stretched one, DateWidth, 24 pixels and
    // ContextWidth.
    SetColumns(tlToDo, {{0}, {25}, {0, true}, {DateWidth}, {24}, {ContextWidth}});

    auto* chooserRow = new QHBoxLayout;
    // The chooser takes the row's spare width; the check box keeps its own.
    chooserRow->addWidget(cboxToDoContext, 1);
    chooserRow->addWidget(chkToDoSubContexts);
    QVBoxLayout* layout = PageLayout(pgToDo);
    layout->addWidget(labToDoContext);
    layout->addLayout(chooserRow);
    layout->addWidget(tlToDo, 1);

    connect(cboxToDoContext, &TMarkupComboBox::entryChosen, this, [](int index) {
        Core().Guarded([index] { Core().TodoView()->cboxToDoContextChange(index); });
    });
    connect(cboxToDoContext, &TMarkupComboBox::quickKeyPressed, this, [](QChar key) {
        Core().Guarded([key] { Core().TodoView()->cboxToDoContextKeyDown(key); });
    });
    connect(chkToDoSubContexts, &QCheckBox::clicked, this, [](bool include) {
        Core().Guarded([include] { Core().TodoView()->chkToDoSubContextsClick(include); });
    });
    // The view reports later changes of its include flag through this callback; the direct call
    // shows the current state at once.
    view.SetOnIncludeIncludedChange([this] { ShowIncludeIncluded(); });
    ShowIncludeIncluded();
}

void TListPages::ShowIncludeIncluded()
{
    chkToDoSubContexts->setChecked(Core().TodoView()->IncludeIncluded());
}

void TListPages::BuildProjectsPage(const TIconImages& icons)
{
    pgProjects = AddPage(u"pgProjects"_qs);
    TProjectsView& view = *Core().ProjectsView();
    labProjectsFilter = new QLabel(pgProjects);
    labProjectsFilter->setObjectName(u"labProjectsFilter"_qs);
    cboxProjectsFilter = new TMarkupComboBox(view.FilterChooser(), icons, pgProjects);
    cboxProjectsFilter->setObjectName(u"cboxProjectsFilter"_qs);
    labProjectsFilter->setBuddy(cboxProjectsFilter);
    projectsModel = new TRowListModel(view.List(), pgProjects);
    tlProjects = AddList(pgProjects, u"tlProjects"_qs, projectsModel, icons);
    SetColumns(tlProjects, {{0}, {20}, {0, true}, {60}, {20}});

    QVBoxLayout* layout = PageLayout(pgProjects);
    layout->addWidget(labProjectsFilter);
    layout->addWidget(cboxProjectsFilter);
    layout->addWidget(tlProjects, 1);
    connect(cboxProjectsFilter, &TMarkupComboBox::entryChosen, this, [](int index) {
        Core().Guarded([index] { Core().ProjectsView()->cboxProjectsFilterChange(index); });
    });
}

void TListPages::BuildGoalsPage(const TIconImages& icons)
{
    pgGoals = AddPage(u"pgGoals"_qs);
    goalsModel = new TRowListModel(Core().GoalsView()->List(), pgGoals);
    tlGoals = AddList(pgGoals, u"tlGoals"_qs, goalsModel, icons);
    SetColumns(tlGoals, {{0}, {20}, {0, true}, {60}, {20}});
    PageLayout(pgGoals)->addWidget(tlGoals);
    // Only the goals list reports hovered rows; its binding is found as the list's child, as
    // AddList made it.
    auto* binding = tlGoals->findChild<TRowListBinding*>();
    connect(binding, &TRowListBinding::rowHovered, this, [](const TListRow* row) {
        Core().Guarded([row] { Core().GoalsView()->tlGoalsMouseMove(row); });
    });
}

void TListPages::BuildStatisticsPage(const TIconImages& icons)
{
    pgStatistics = AddPage(u"pgStatistics"_qs);
    // The statistics page has a markup label and no list, so no item view or print-out.
    labStats = new TMarkupLabel(Core().StatisticsView()->Label(), icons, pgStatistics);
    labStats->setObjectName(u"labStats"_qs);
    labStats->setContentsMargins(8, 8, 8, 8);
    PageLayout(pgStatistics)->addWidget(labStats, 1);
}

void TListPages::BuildDonePage(const TIconImages& icons)
{
    pgDone = AddPage(u"pgDone"_qs);
    doneModel = new TRowListModel(Core().DoneView()->List(), pgDone);
    tlDone = AddList(pgDone, u"tlDone"_qs, doneModel, icons);
    SetColumns(tlDone, {{0}, {25}, {0, true}, {ContextWidth}, {20}});
    PageLayout(pgDone)->addWidget(tlDone);
}

QList<QWidget*> TListPages::ItemViews() const
{
    // The views whose pop-up requests the main window connects; the statistics page has none.
    return {treeOutline, tlToDo, tlProjects, tlGoals, tlDone};
}

bool TListPages::IsOutlineInFront() const
{
    return pgrLists->currentWidget() == pgOutline;
}

std::optional<TPrintOutKind> TListPages::PrintOutInFront() const
{
    const QWidget* front = pgrLists->currentWidget();
    // The front page is matched by identity, so tab positions do not matter; the statistics page
    // falls through to none.
    if (front == pgOutline)
        return TPrintOutKind::Outline;
    if (front == pgToDo)
        return TPrintOutKind::ToDo;
    if (front == pgProjects)
        return TPrintOutKind::Projects;
    if (front == pgGoals)
        return TPrintOutKind::Goals;
    if (front == pgDone)
        return TPrintOutKind::Done;
    return std::nullopt;
}

void TListPages::ShowOutlinePage()
{
    pgrLists->setCurrentWidget(pgOutline);
}

void TListPages::RetranslateCaptions()
{
    const auto caption = [this](QWidget* page, const QString& key) {
        pgrLists->setTabText(pgrLists->indexOf(page), Core().Translate(key));
    };
    // Tab texts are set by finding each page's index, so they do not depend on the tab order.
    caption(pgOutline, u"Outline"_qs);
    caption(pgToDo, u"To Do"_qs);
    caption(pgProjects, u"Projects"_qs);
    caption(pgGoals, u"Goals"_qs);
    chkToDoSubContexts->setText(Core().Translate(u"Included contexts"_qs));
    caption(pgDone, u"Done"_qs);
    caption(pgStatistics, u"Statistics"_qs);
    labToDoContext->setText(Core().Translate(u"Context"_qs));
    labProjectsFilter->setText(Core().Translate(u"Filter"_qs));
}
