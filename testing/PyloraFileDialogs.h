// File dialogs in window tests, answered as a person does: the file type chosen with the keys on
// "Files of type", the name typed into the file name, Enter pressed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace pylora::testing {

// What the answered dialog offered.
struct TFileDialogSeen {
    bool Answered = false;
    std::vector<std::string> Types;
    std::string Proposed;  // the file name proposed when it opened
};

// Answers the next file dialog that comes on view: Type ("" keeps the type proposed) chosen by
// Down and Up on the type list, Name typed over the proposed name, then Enter. Folder, when
// given, is the folder the user goes to first (a name is typed without its folder).
inline std::shared_ptr<TFileDialogSeen> AnswerFileDialog(const QString& Type, const QString& Name,
                                                         const QString& Folder = {})
{
    auto seen = std::make_shared<TFileDialogSeen>();
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (clock->elapsed() > 60000) timer->deleteLater();
            return;
        }
        timer->stop();
        timer->deleteLater();
        seen->Answered = true;
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (!types || !name) return;
        for (int i = 0; i < types->count(); ++i) seen->Types.push_back(types->itemText(i).toStdString());
        seen->Proposed = name->text().toStdString();
        if (!Folder.isEmpty()) dialog->setDirectory(Folder);
        if (!Type.isEmpty()) {
            types->setFocus(Qt::TabFocusReason);
            const int target = types->findText(Type);
            for (int guard = 0; target >= 0 && types->currentIndex() != target && guard < 50; ++guard)
                QTest::keyClick(types, types->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        }
        name->setFocus(Qt::TabFocusReason);
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, Name);
        QTest::keyClick(name, Qt::Key_Return);

    });
    timer->start(5);
    return seen;
}

}  // namespace pylora::testing
