#pragma once

#include <QObject>

// The one application-wide filter that turns F1 into a help request: the
// context of the widget that receives the key (HelpContext::resolve) goes to
// Platform::help(). The program creates one at start-up; it watches the whole
// application while it lives.
class HelpRouter : public QObject
{
    Q_OBJECT

public:
    explicit HelpRouter(QObject *parent = nullptr);
    ~HelpRouter() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
