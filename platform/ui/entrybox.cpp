#include "platform/ui/entrybox.h"

#include "platform/entrytext.h"
#include "platform/msgbox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QValidator>

#include <utility>

namespace plat::ui {
namespace {

class EntryValidator : public QValidator {
public:
    EntryValidator(QObject* parent, QLineEdit* edit, const QString& dropped, const QComboBox* combo = nullptr)
        : QValidator(parent), dropped_(dropped), combo_(combo), last_(edit->text())
    {
        // What the box held before each change: the box's text is already the new one when
        // the change is judged. Read from the box, so that a change made while another one is
        // being told still leaves the text the box now holds.
        QObject::connect(edit, &QLineEdit::textChanged, this, [this, edit] { last_ = edit->text(); });
    }

    State validate(QString& input, int& pos) const override
    {
        // An entry of the combo's own list is a text the program holds (a name read from a
        // file), whether the box shows it as the list is filled or the user picks it with the
        // arrows or the mouse: it is shown as it stands, like any stored text.
        if (combo_ && input != last_ && combo_->findText(input, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
            return Acceptable;
        // Only what this change brings is judged: the text around it is what the box held,
        // and a stored text keeps every character it had (a TAB in a name from an older file)
        // until the user deletes it.
        const EntryText kept = entryChange(last_, input, dropped_, &pos);
        input = kept.text;
        if (!kept.refused.isEmpty()) refuse(kept.refused);
        return Acceptable;
    }

private:
    // The box is in the middle of its own edit here: the message waits until the key or
    // paste that brought the characters is done, and one message names all of them.
    void refuse(const QString& refused) const
    {
        const qsizetype size = refused.size();
        for (qsizetype i = 0; i < size;) {
            const qsizetype len = refused.at(i).isHighSurrogate() && i + 1 < size ? 2 : 1;
            const QString one = refused.mid(i, len);
            if (!pending_.contains(one)) pending_ << one;
            i += len;
        }
        if (queued_) return;
        queued_ = true;
        QPointer<const EntryValidator> self(this);
        QMetaObject::invokeMethod(
            const_cast<EntryValidator*>(this),
            [self] {
                if (!self) return;
                self->queued_ = false;
                const QStringList named = std::exchange(self->pending_, QStringList());
                if (named.isEmpty()) return;
                MsgBox(entryRefusedMessage(named.join(QString())), vbOKOnly | vbExclamation, entryRefusedTitle());
            },
            Qt::QueuedConnection);
    }

    const QString dropped_;
    const QComboBox* const combo_;
    QString last_;
    mutable QStringList pending_;
    mutable bool queued_ = false;
};

}  // namespace

void entryBox(QLineEdit* edit, const QString& dropped)
{
    edit->setValidator(new EntryValidator(edit, edit, dropped));
}

void setStoredText(QLineEdit* edit, const QString& text)
{
    // The filter stays the box's; it only does not see this one text.
    const QValidator* filter = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(filter);
}

void setStoredText(QComboBox* combo, const QString& text)
{
    if (QLineEdit* edit = combo->lineEdit()) setStoredText(edit, text);
}

void entryCombo(QComboBox* combo)
{
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Making the box editable gave it a completer: a Windows combo box completes nothing.
    combo->setCompleter(nullptr);
    combo->setValidator(new EntryValidator(combo, combo->lineEdit(), QString(), combo));
}

bool hasEntryFilter(const QLineEdit* edit)
{
    return edit && dynamic_cast<const EntryValidator*>(edit->validator()) != nullptr;
}

}  // namespace plat::ui
