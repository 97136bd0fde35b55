// The report form of "R10 - Registro de pH em Meias Carcaças": the window the report entry creates
// and shows, modal or modeless.
#pragma once

#include <QDialog>

namespace r10::ph_record {

class TF_RMapaRegistroPHV6 : public QDialog {
    Q_OBJECT

public:
    explicit TF_RMapaRegistroPHV6(QWidget* parent = nullptr);
};

}  // namespace r10::ph_record
