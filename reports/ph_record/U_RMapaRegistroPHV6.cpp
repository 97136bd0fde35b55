#include "reports/ph_record/U_RMapaRegistroPHV6.h"

namespace r10::ph_record {

TF_RMapaRegistroPHV6::TF_RMapaRegistroPHV6(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_RMapaRegistroPHV6"));
    setWindowTitle(QStringLiteral("R10 - Registro de pH em Meias Carcaças"));
}

}  // namespace r10::ph_record
