#pragma once
// The PAF-ECF keys of an installation: the cipher key of the auxiliary file and
// the software house's private key (PEM, PKCS#1) that signs the PAF-ECF files
// when no other key is given (TOrviEAD::ChavePrivadaPadrao). They come with the
// installation in one file beside the programs, shared by the point of sale,
// its configurator and the configuration tool, and readable by its owner only:
// a file that others may read is refused. The keys are never logged.
//
// File form (INI): section [PAF], keys ChaveAAC (the key as text) and
// ChavePrivadaPadrao (the PEM text in Base64, on one line).
#include <string>

#include <platform/sys/error.h>

namespace fiscal::paf {

class TOrviAAC;
class TOrviEAD;

class EOrviPAFChaves : public platform::sys::Exception {
 public:
  using platform::sys::Exception::Exception;
};

struct TOrviPAFChaves {
  std::string ChaveAAC;
  std::string ChavePrivadaPadrao;
};

// The program folder's "paf_chaves.ini".
std::string ArquivoChavesPAF();
// Throws EOrviPAFChaves when the file is missing, readable by others or unreadable.
TOrviPAFChaves LerChavesPAF(const std::string& arquivo = ArquivoChavesPAF());
// Creates or replaces the file with owner-only permissions (0600).
void GravarChavesPAF(const TOrviPAFChaves& chaves, const std::string& arquivo = ArquivoChavesPAF());
// Hands the keys to the components: the auxiliary file's OnGetChave and the
// signature's ChavePrivadaPadrao.
void AplicarChavesPAF(const TOrviPAFChaves& chaves, TOrviAAC& aac, TOrviEAD& ead);

}  // namespace fiscal::paf
