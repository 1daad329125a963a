#pragma once
// Rules the EFD ICMS/IPI and the EFD Contribuições generations share.
#include <string>
#include <string_view>

namespace backoffice::fiscal {

// The digits of an access key as stored (blanks, dots, dashes and "NFe" dropped).
std::string ProcessaChave(std::string_view chave);

// The place of a product's EFD_TIPO ("00" ... "10", then "99") in the item
// types both layouts list in that order; a finished product ("04") for anything else.
int PosicaoTipoItem(std::string_view tipo);

template <class TipoItem>
TipoItem FTIPO_ITEM(std::string_view tipo) {
    return static_cast<TipoItem>(PosicaoTipoItem(tipo));
}

}  // namespace backoffice::fiscal
