#pragma once
// The exception family of the fiscal-printer component and its drivers.
#include <platform/sys/error.h>

namespace devices::ecf {

class EOrviECFErro : public platform::sys::Exception {
 public:
  using platform::sys::Exception::Exception;
};
class EOrviECFCMDInvalido : public EOrviECFErro {
 public:
  using EOrviECFErro::EOrviECFErro;
};
// A command the model's driver lacks (the base's slot): still an invalid
// command to those who catch that, told apart by a caller that can do without it.
class EOrviECFNaoImplementado : public EOrviECFCMDInvalido {
 public:
  using EOrviECFCMDInvalido::EOrviECFCMDInvalido;
};
class EOrviECFSemResposta : public EOrviECFErro {
 public:
  using EOrviECFErro::EOrviECFErro;
};
class EOrviECFSemPapel : public EOrviECFErro {
 public:
  using EOrviECFErro::EOrviECFErro;
};
class EOrviECFTimeOut : public EOrviECFErro {
 public:
  using EOrviECFErro::EOrviECFErro;
};
class EOrviECFNaoInicializado : public EOrviECFErro {
 public:
  using EOrviECFErro::EOrviECFErro;
};
class EOrviECFOcupado : public EOrviECFErro {
 public:
  using EOrviECFErro::EOrviECFErro;
};

}  // namespace devices::ecf
