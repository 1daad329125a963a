#pragma once
// Exceptions of the fiscal components: EOrviException is the utility units'
// general error, EOrviDFeException the error of the DF-e stack.

#include <platform/sys/error.h>

#include <string>

namespace fiscal::dfe {

class EOrviException : public platform::sys::Exception {
 public:
  explicit EOrviException(const std::string& msg) : platform::sys::Exception(msg) {}
};

// A number read for an enumeration is none of its values.
class EOrviConversaoEnumeradoException : public EOrviException {
 public:
  explicit EOrviConversaoEnumeradoException(const std::string& msg) : EOrviException(msg) {}
};

class EOrviDFeException : public EOrviException {
 public:
  explicit EOrviDFeException(const std::string& msg) : EOrviException(msg) {}
};

// The certificate holds no private key to sign with.
class EOrviDFeExceptionNoPrivateKey : public EOrviDFeException {
 public:
  using EOrviDFeException::EOrviDFeException;
};

// A web service did not answer in time.
class EOrviDFeExceptionTimeOut : public EOrviDFeException {
 public:
  using EOrviDFeException::EOrviDFeException;
};

}  // namespace fiscal::dfe
