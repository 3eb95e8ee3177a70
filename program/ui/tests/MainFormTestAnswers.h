// What the main-window tests answer in place of the user: the file dialogs from a list, the model
// dialog with a model; and a look for a text among the lines a window shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QRadioButton>
#include <QTimer>

#include "MKMessageDialog.h"
#include "PLDataModule.h"
#include "PLMainForm.h"
#include "PLModelDlg.h"
#include "PLFoundationModel.h"

namespace {

// The file dialogs answer from a list, one answer per dialog; each request is kept. Once the
// list is used up every dialog is cancelled and every later question answered No (so that a
// command asking again ends).
class FileAnswers {
public:
    FileAnswers(std::vector<std::vector<std::string>> Answers, TKMessageDialogRecorder& Boxes)
        : answers_(std::move(Answers))
    {
        TPLMainForm::FileDialogHook = [this, &Boxes](const TPLFileRequest& Request) {
            Requests.push_back(Request);
            if (answers_.empty()) {
                Boxes.Answers.assign(8, mrNo);
                return std::vector<std::string>{};
            }
            std::vector<std::string> next = answers_.front();
            answers_.erase(answers_.begin());
            return next;
        };
    }
    ~FileAnswers() { TPLMainForm::FileDialogHook = nullptr; }
    std::vector<TPLFileRequest> Requests;

private:
    std::vector<std::vector<std::string>> answers_;
};

// Answers the next modal model dialog with Model (looking for it until it is shown).
void AnswerModelDialog(TPLModel Model)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, Model] {
        auto* dlg = dynamic_cast<TPLModelDlg*>(QApplication::activeModalWidget());
        if (!dlg) {
            if (++*tries > 500) timer->deleteLater();
            return;
        }
        timer->stop();
        timer->deleteLater();
        QRadioButton* buttons[] = {dlg->BearingPilesNLRadioButton(), dlg->TensionPilesNLRadioButton(),
                                   dlg->ShallowFoundationsNLRadioButton()};
        buttons[ModelDigit(Model)]->setChecked(true);
        dlg->OkButtonClick();
    });
    timer->start(5);
}

bool Contains(const std::vector<std::string>& Texts, const std::string& Part)
{
    for (const std::string& t : Texts)
        if (t.find(Part) != std::string::npos) return true;
    return false;
}

} // namespace
