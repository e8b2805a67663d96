#pragma once
// The fit-and-overlap check of a screen as it is shown: every caption fits its control (font
// metrics against the control's size) and no two visible controls of one container overlap,
// unless the layout lays one over the other on purpose (pairs the test names).

#include "platform/ui/flexgrid.h"
#include "platform/ui/metrics.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <set>
#include <utility>

class LayoutCheck {
public:
    // A pair of controls (or a control and everything in it) that may overlap.
    LayoutCheck& allow(const QWidget* a, const QWidget* b)
    {
        allowed_.insert({std::min(a, b), std::max(a, b)});
        return *this;
    }
    // A control that may lie over any of its siblings (a floating label, a box over a cell).
    LayoutCheck& floating(const QWidget* w)
    {
        floating_.insert(w);
        return *this;
    }

    // The faults found under `root`, each a line of text (empty: none).
    QStringList faults(const QWidget* root) const
    {
        QStringList out;
        walk(root, out);
        return out;
    }

private:
    static QString nameOf(const QWidget* w)
    {
        QString n = w->objectName();
        if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) n += QStringLiteral(" 「") + b->text() + u'」';
        if (const auto* l = qobject_cast<const QLabel*>(w)) n += QStringLiteral(" 「") + l->text() + u'」';
        return n;
    }
    static QString size(const QSize& s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

    void fits(const QWidget* w, QStringList& out) const
    {
        const QFontMetrics fm(w->font());
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            QString t = b->text();
            t.remove(u'&');
            if (t.isEmpty()) return;
            const QSize need(fm.horizontalAdvance(t), fm.ascent() + fm.descent());
            if (need.width() > w->width() - 2 || need.height() > w->height())
                out << QStringLiteral("caption cut: %1 needs %2 in %3").arg(nameOf(w), size(need), size(w->size()));
        } else if (const auto* l = qobject_cast<const QLabel*>(w)) {
            if (l->text().isEmpty() || l->wordWrap()) return;
            const QSize need = fm.boundingRect(QRect(), Qt::TextExpandTabs, l->text()).size();
            const QRect r = l->contentsRect();
            if (need.width() > r.width() + 1 || need.height() > r.height() + 1)
                out << QStringLiteral("caption cut: %1 needs %2 in %3").arg(nameOf(w), size(need), size(r.size()));
        } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            const int room = e->contentsRect().height() - e->textMargins().top() - e->textMargins().bottom();
            if (fm.ascent() + fm.descent() > room)
                out << QStringLiteral("text cut: %1 needs %2 high in %3").arg(nameOf(w)).arg(fm.ascent() + fm.descent()).arg(room);
        } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
            if (fm.ascent() + fm.descent() > c->height() - 2)
                out << QStringLiteral("text cut: %1 is %2 high").arg(nameOf(w)).arg(c->height());
        } else if (const auto* g = qobject_cast<const plat::ui::FlexGrid*>(w)) {
            // Headings fit their columns, and no column of a grid without a horizontal scroll
            // bar reaches under the vertical one.
            const QFontMetrics gm(g->view()->font());
            double right = 0;
            for (int c = 0; c < g->Cols(); ++c) {
                const int width = plat::ui::pxX(g->ColWidth(c));
                if (width <= 0) continue;
                right += width;
                const QString h = g->Rows() > 0 ? g->TextMatrix(0, c) : QString();
                if (gm.horizontalAdvance(h) > width)
                    out << QStringLiteral("heading cut: %1 column %2 「%3」").arg(nameOf(w)).arg(c).arg(h);
            }
            if (!(g->ScrollBars() & plat::ui::flexScrollBarHorizontal) && right > g->view()->viewport()->width() + 1)
                out << QStringLiteral("columns under the scroll bar: %1 needs %2 in %3")
                           .arg(nameOf(w)).arg(right).arg(g->view()->viewport()->width());
        }
    }

    void walk(const QWidget* parent, QStringList& out) const
    {
        QList<const QWidget*> shown;
        for (const QObject* o : parent->children()) {
            const auto* w = qobject_cast<const QWidget*>(o);
            if (!w || !w->isVisible() || w->isWindow()) continue;
            if (w->geometry().isEmpty()) continue;
            shown << w;
        }
        for (const QWidget* w : shown) {
            fits(w, out);
            // Grids, combo boxes and scroll areas are whole controls: their insides are theirs.
            if (!qobject_cast<const plat::ui::FlexGrid*>(w) && !qobject_cast<const QComboBox*>(w) &&
                !qobject_cast<const QAbstractScrollArea*>(w))
                walk(w, out);
        }
        for (int i = 0; i < shown.size(); ++i) {
            for (int j = i + 1; j < shown.size(); ++j) {
                const QWidget* a = shown[i];
                const QWidget* b = shown[j];
                if (floating_.count(a) || floating_.count(b)) continue;
                if (allowed_.count({std::min(a, b), std::max(a, b)})) continue;
                if (a->geometry().intersects(b->geometry()))
                    out << QStringLiteral("overlap: %1 %2 and %3 %4")
                               .arg(nameOf(a), rectText(a->geometry()), nameOf(b), rectText(b->geometry()));
            }
        }
    }
    static QString rectText(const QRect& r)
    {
        return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    std::set<std::pair<const QWidget*, const QWidget*>> allowed_;
    std::set<const QWidget*> floating_;
};
