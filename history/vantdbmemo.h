#pragma once
#include "history/boundcontrols.h"

namespace brevio {

/// The program's own memo: a bound memo that shows its text in upper case.
class TVantDBMemo : public DBMemo {
    Q_OBJECT
public:
    explicit TVantDBMemo(QWidget *owner) : DBMemo(owner) { setCharacterCaseUpper(true); }
};

} // namespace brevio
