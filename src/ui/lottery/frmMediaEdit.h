#pragma once
// The media ticket editor: a medium's name and the numbers it recommends for one issue.
#include "ui/shell/frmBase.h"

#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace jdx::ui {

class TfrmMediaEdit : public TfrmBase {
    Q_OBJECT
public:
    // An empty mediaName opens a new entry; a given one is fixed (editing that row).
    TfrmMediaEdit(TWorkspace& workspace, const QStringList& knownNames,
                  const std::string& mediaName, const std::string& commend,
                  QWidget* parent = nullptr);

    std::string MediaName() const;
    std::string Commend() const;
    bool AutoAppendCount() const;
    // Single tickets in the recommendation for the current lottery.
    int64_t TicketCount() const;

    // Zone-A numbers choose CodeCountA at a time; a zone-B part after "+" multiplies by its
    // count when that is above 1.
    static int64_t CompoundCount(const std::string& text, int codeCountA);

private:
    void UpdateSummary();
    void OkClicked();

    QComboBox* cbxMediaName;
    QLineEdit* edtCommend;
    QCheckBox* chkAutoCount;
    QLabel* lblSummary;
    TWorkspace& FWorkspace;
};

} // namespace jdx::ui
