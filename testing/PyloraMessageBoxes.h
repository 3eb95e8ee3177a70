// Real message boxes in window tests: the box is shown as in the program, takes the activation
// and the focus from the window below, and is answered with the mouse.
#pragma once

#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace pylora::testing {

// While it lives, every real message box (no recorder installed) that opens is read and closed as
// a person would: its text is kept, and its default button is clicked with the mouse. For tests
// where the box itself matters: it takes the activation and the focus from the window below.
class RealMessageBoxes {
public:
    RealMessageBoxes()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            const auto* label = box ? box->findChild<QLabel*>("MessageLabel") : nullptr;
            if (!label || box == lastBox_.data()) return;  // a box being closed
            lastBox_ = box;
            Texts.push_back(label->text().toStdString());
            for (QPushButton* button : box->findChildren<QPushButton*>())
                if (button->isDefault()) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            box->reject();
        });
        timer_.start(0);
    }
    std::vector<std::string> Texts;

private:
    QTimer timer_;
    QPointer<QDialog> lastBox_;
};

}  // namespace pylora::testing
