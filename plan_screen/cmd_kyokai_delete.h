#pragma once
// Deleting own boundary lines: 境界線要素削除 takes every own line under a click, 境界線矩囲削除
// every own line inside a rectangle of two clicks. The floor's file is written at once.

#include "plan_screen/cmd_kyokai.h"

namespace plan_screen {

// 境界線要素削除: deletes (削除) the own lines (要素) under a click.
class YosoSakujyo : public EditCommand {
public:
    explicit YosoSakujyo(PlanScreen& s) : s_(s) {}  // a command of the screen s
    void start() override;
    void leftClick(double x, double y) override;

private:
    PlanScreen& s_;
};

// 境界線矩囲削除: deletes the own lines inside a rectangle (矩囲) of two clicks.
class KuiSakujyo : public EditCommand {
public:
    explicit KuiSakujyo(PlanScreen& s) : s_(s) {}  // a command of the screen s
    void start() override;
    void leftClick(double x, double y) override;

private:
    PlanScreen& s_;
};

// Drops the own lines that `gone` says, erasing them from the picture, and writes the file;
// the lines stay, and the floor is drawn again from its file, when it cannot be written.
void OwnLines_Drop(PlanScreen& s, const std::function<bool(const KyokaiLine&)>& gone);

}  // namespace plan_screen
