#pragma once
// Exceptions of the card-payment component and its clients.
#include <string>

#include <platform/sys/error.h>

namespace devices::tef {

class EOrviTEFErro : public platform::sys::Exception {
public:
    explicit EOrviTEFErro(const std::string& msg) : platform::sys::Exception(msg) {}
};
// Usage and validation errors.
class EOrviTEFDErro : public EOrviTEFErro {
public:
    explicit EOrviTEFDErro(const std::string& msg) : EOrviTEFErro(msg) {}
};
// A printer command or state failed; the printing loops offer a retry.
class EOrviTEFDECF : public EOrviTEFErro {
public:
    explicit EOrviTEFDECF(const std::string& msg) : EOrviTEFErro(msg) {}
};
class EOrviTEFDGPNaoInicializado : public EOrviTEFErro {
public:
    explicit EOrviTEFDGPNaoInicializado(const std::string& msg) : EOrviTEFErro(msg) {}
};
class EOrviTEFDGPNaoResponde : public EOrviTEFErro {
public:
    explicit EOrviTEFDGPNaoResponde(const std::string& msg) : EOrviTEFErro(msg) {}
};
class EOrviTEFDSTSInvalido : public EOrviTEFErro {
public:
    explicit EOrviTEFDSTSInvalido(const std::string& msg) : EOrviTEFErro(msg) {}
};
class EOrviTEFArquivo : public EOrviTEFErro {
public:
    explicit EOrviTEFArquivo(const std::string& msg) : EOrviTEFErro(msg) {}
};

// Raised by the CliSiTef library binding.
class EOrviTEFCliSiTef : public EOrviTEFErro {
public:
    explicit EOrviTEFCliSiTef(const std::string& msg) : EOrviTEFErro(msg) {}
};

// Raised by the PayGo Web library binding and its transaction engine.
class EOrviTEFPayGoWeb : public EOrviTEFErro {
public:
    explicit EOrviTEFPayGoWeb(const std::string& msg) : EOrviTEFErro(msg) {}
};

}  // namespace devices::tef
