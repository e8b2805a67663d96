#pragma once
// The plan screen's logic on recording pictures, over a temporary drive root that holds the
// generated sample structural project (floors 1F and 2F, scale 1:100, grid lines at kGridX and
// kGridY) and an open finishing project.

#include "plan_data/plan_fixture.h"
#include "plan_data/recordingsurface.h"
#include "plan_screen/planscreen.h"
#include "support/folder_script.h"
#include "support/msg_script.h"

#include <memory>

// The heading bar's labels: the command name at 1000 twips, 600 wide; every message kept.
struct RecordingLabels : plan_geometry::CmdMsgLabels {
    std::vector<plan_geometry::CmdMsgLook> shown;
    double nameLeft() const override { return 1000; }
    double nameWidth() const override { return 600; }
    void showMessage(const plan_geometry::CmdMsgLook& look) override { shown.push_back(look); }
};

// A command that keeps what it was given.
struct FakeCommand : plan_screen::EditCommand {
    plan_screen::PlanScreen& s;
    std::vector<plan_geometry::Point>* clicks;
    std::vector<QString>* distances;
    FakeCommand(plan_screen::PlanScreen& screen, std::vector<plan_geometry::Point>* c, std::vector<QString>* d)
        : s(screen), clicks(c), distances(d)
    {
    }
    void start() override { s.cmdMsg().show(QStringLiteral("第１点を指示")); }
    void leftClick(double x, double y) override
    {
        clicks->push_back({x, y});
        ++s.editCmd().step;
    }
    void distanceEntered(const QString& d) override { distances->push_back(d); }
    void SijiEndCom_Click() override { distances->push_back(QStringLiteral("指示終了")); }
    void KariEndCom_Click() override { distances->push_back(QStringLiteral("境界仮線終了")); }
};

struct ScreenFixture : PlanDrives {
    core::AppState st;
    RecordingLabels labels;
    plan_data::RecordingSurface* pic = nullptr;
    std::vector<plan_data::RecordingSurface*> wins;
    std::unique_ptr<plan_screen::PlanScreen> screen;
    std::vector<plan_geometry::Point> clicks;
    std::vector<QString> distances;
    QStringList protectedFolders;

    explicit ScreenFixture(bool sample = true)
    {
        if (sample) writeSample();
        st.project.KojiFolder = koji;
        st.fonts.FontSize_M6 = 6;
        st.fonts.FontSize_M5 = 7;
    }
    plan_screen::PlanScreen& make()
    {
        auto p = std::make_unique<plan_data::RecordingSurface>(QSize(1268, 896));
        pic = p.get();
        screen = std::make_unique<plan_screen::PlanScreen>(
            st, labels, std::move(p),
            [this](QSize size) {
                auto w = std::make_unique<plan_data::RecordingSurface>(size);
                wins.push_back(w.get());
                return w;
            },
            protectedFolders);
        for (const char* name : {"境界線作図", "平行コピー", "矩形領域"})
            screen->registerCommand(QString::fromUtf8(name), [this](plan_screen::PlanScreen& s) {
                return std::make_unique<FakeCommand>(s, &clicks, &distances);
            });
        return *screen;
    }
    // The screen made and opened on the sample project, chosen earlier in the run.
    plan_screen::PlanScreen& opened()
    {
        st.plan.T5KojiFolder = t5;
        make();
        screen->Load();
        screen->Activate();
        return *screen;
    }
    QString lastMsg() const { return labels.shown.empty() ? QString() : labels.shown.back().text; }
    // A click as the user makes it: the mouse moves there first.
    void click(double x, double y)
    {
        screen->t5Picture_MouseMove(x, y);
        screen->t5Picture_MouseDown(1, x, y);
    }
};
