// The archive window's switch to the team view lists another inspector's downloads from the real
// server, and back to this computer's.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "archive/qt_sqlite_archive.h"
#include "base/program_settings.h"
#include "integration/support/wait.h"
#include "integration/team/team_fixture.h"
#include "ui/team_downloads.h"
#include "ui/team_hookup.h"
#include "ui/team_status.h"

namespace eqbond {
namespace {

struct TeamView : test::TeamArchiveTest {};

TEST_F(TeamView, ListsTheTeamsDownloadsAndSwitchesBack) {
    QtTeamStore anna;
    ASSERT_TRUE(anna.connect(as("anna")));
    ASSERT_TRUE(anna.push(test::team_download(5)));
    QTemporaryDir folder;
    QtSqliteArchive archive;
    ASSERT_TRUE(archive.open(folder.filePath(QStringLiteral("ben.sqlite"))));
    ProgramSettings().setValue(kTeamServerSetting,
                               QStringLiteral("postgresql://ben:ben-pw@127.0.0.1:%1/%2")
                                   .arg(test::server().port())
                                   .arg(database));
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* own_list = new QTableView(&window);
    column->addWidget(own_list);
    ui::TeamHookup team(archive, true);
    team.attach(window);
    window.show();

    team.status_line()->team_switch()->click();
    QAbstractItemModel* listed = team.team_downloads()->table()->model();
    ASSERT_TRUE(test::wait_until([&] { return listed->rowCount() == 1; }, 30000));
    EXPECT_EQ(listed->index(0, 4).data().toString(), QStringLiteral("anna"));
    EXPECT_EQ(listed->index(0, 5).data().toString(), QStringLiteral("5"));
    EXPECT_TRUE(own_list->isHidden());
    team.status_line()->local_switch()->click();
    EXPECT_FALSE(own_list->isHidden());
    EXPECT_TRUE(team.team_downloads()->isHidden());
    ProgramSettings().remove(kTeamServerSetting);
}

}  // namespace
}  // namespace eqbond
