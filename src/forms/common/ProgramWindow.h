#pragma once

#include <QDialog>
#include <QSize>

class QHBoxLayout;
class QVBoxLayout;

// What every window of the program shares: created once and shown as often as
// needed, its caption and help context, a dialog border with no close box,
// centred on the screen when shown (or maximised, when it says so), fixed in
// size unless it says otherwise.
// Escape closes nothing; a close request of the window manager runs the
// window's own "Indietro".
class ProgramWindow : public QDialog
{
    Q_OBJECT

public:
    struct Frame
    {
        QString objectName;
        QString caption;
        int helpContext = 0;
        QSize size;
        bool resizable = false;
        // Shown over the whole screen, as the long lists are; such a window can
        // be resized.
        bool maximised = false;
    };

    explicit ProgramWindow(const Frame &frame, QWidget *parent = nullptr);

    void reject() override;
    void setVisible(bool visible) override;

protected:
    // What "Indietro" does; a close request runs it.
    virtual void leave() = 0;

    // The window's layout: the tool bar on top, then whatever the window adds.
    QVBoxLayout *windowLayout() const { return m_layout; }
    QHBoxLayout *toolBar() const { return m_toolBar; }

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_maximised;
    QVBoxLayout *m_layout;
    QHBoxLayout *m_toolBar;
};
