#pragma once
#include <QString>
#include <memory>

#include "core/invoice/CodeLists.h"
#include "ui/windows/ListWindow.h"

class QLabel;

namespace tavorin {

// The picker of one e-invoice code list: the list's rows, sorted, with find and print. A
// double-click writes the selected row, or its code, into the control that the caller tag in
// lblMemory names, and closes the picker whatever it wrote. Everything that tells the ten pickers
// apart comes from the list's picker data.
class CodeListPickerWindow : public ListWindow {
    Q_OBJECT
public:
    CodeListPickerWindow(CodeList list, QWidget* parent = nullptr);

    CodeList codeList() const { return m_list; }
    QLabel* lblMemory = nullptr; // the caller tag

protected:
    void onShown() override;
    void fillList() override;
    void pickLine(const std::optional<ListLine>& line) override;

private:
    CodeList m_list;
};

// A new picker of `list` (the TfrmImp… class of the list), owned by `owner`.
std::unique_ptr<CodeListPickerWindow> CreateCodeListPicker(CodeList list, QWidget* owner);

// What a caller does: a new picker owned by itself with its tag, shown modally and freed.
void ShowCodeListPicker(QWidget* owner, CodeList list, const QString& tag);

} // namespace tavorin
