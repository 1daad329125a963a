#pragma once
// Small helpers shared by the register writers of blocks B to 1.
#include <string_view>

#include "fiscal/sped/sped.h"

namespace fiscal::sped::efdicms::detail {

// The last record of a parent list; an empty list raises the parent-missing error
// naming the register being added and its parent. Blocks E, G, H, K and 1 raise it as
// the platform's base exception, not as the SPED one.
template <class T>
T& Pai(const RegistroList<T>& lista, std::string_view filho, std::string_view pai) {
  if (lista.Empty())
    throw platform::sys::Exception("O registro " + std::string(filho) + " deve ser filho do registro " +
                                   std::string(pai) + ", e não existe nenhum " + std::string(pai) + " pai!");
  return lista.Last();
}

}  // namespace fiscal::sped::efdicms::detail
