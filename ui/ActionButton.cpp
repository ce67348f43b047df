/*
 * Keeps a button in step with an action: it copies the action's text and enabled state, and a
 * click triggers the action.
 */
#include "ActionButton.h"

#include <QAbstractButton>
#include <QAction>

void bindToAction(QAbstractButton *button, QAction *action)
{
    const auto follow = [button, action] {
        button->setText(action->text());
        button->setEnabled(action->isEnabled());
    };
    // Copied once here, since changed only signals later changes.
    follow();
    QObject::connect(action, &QAction::changed, button, follow);
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
}
