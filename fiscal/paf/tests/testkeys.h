#pragma once
// Key material the tests make at run time: nothing of it is kept in the sources.
#include <algorithm>
#include <random>
#include <string>

#include "fiscal/paf/ead.h"

namespace fiscal::paf::testing {

// A cipher key of the delivered form: 16 lower-case letters and 4 digits, in random order.
inline std::string NovaChaveAAC() {
  std::random_device rd;
  std::mt19937 gen(rd());
  std::string chave;
  for (int i = 0; i < 16; ++i) chave += static_cast<char>('a' + gen() % 26);
  for (int i = 0; i < 4; ++i) chave += static_cast<char>('0' + gen() % 10);
  std::shuffle(chave.begin(), chave.end(), gen);
  return chave;
}

// One RSA key pair per test process.
struct ParChaves {
  std::string publica, privada;
};
inline const ParChaves& Chaves() {
  static const ParChaves par = [] {
    ParChaves k;
    TOrviEAD ead;
    ead.GerarChaves(k.publica, k.privada);
    return k;
  }();
  return par;
}

}  // namespace fiscal::paf::testing
