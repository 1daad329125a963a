// The component's PAF-ECF links, grand-total checks, signing and item rounding.
#include <cmath>

#include <platform/sys/currency.h>
#include <platform/util/text.h>

#include "devices/ecf/component/ecf.h"

namespace devices::ecf {

namespace paf = fiscal::paf;
namespace sys = platform::sys;
namespace util = platform::util;

// Setting the pointer already held is accepted even while the component is active; only a real
// change is refused then. The pointer is stored as given and is not deleted here.
void TOrviECF::SetAAC(paf::TOrviAAC* aac) {
  if (aac == aac_) return;
  if (ativo_) throw EOrviECFErro("Não é possível mudar OrviECF.AAC com o componente ativo");
  aac_ = aac;
}

void TOrviECF::SetRFD(TOrviECFRFD* rfd) {
  if (rfd == rfd_) return;
  if (ativo_) throw EOrviECFErro("Não é possível mudar OrviECF.RFD com o componente ativo");
  rfd_ = rfd;
}

// A supplied signer takes over, so the internally created one is dropped. Passing null keeps an
// existing internal signer, and EADEmUso falls back to it.
void TOrviECF::SetEAD(paf::TOrviEAD* ead) {
  ead_ = ead;
  if (ead_) eadInterno_.reset();
}

// Prefers the assigned signer and otherwise creates an internal one on first use.
paf::TOrviEAD& TOrviECF::EADEmUso() {
  if (ead_) return *ead_;
  if (!eadInterno_) {
    eadInterno_ = std::make_unique<paf::TOrviEAD>();
    // The handler is looked up when the key is requested, so OnPAFGetKeyRSA may be assigned after
    // the signer exists. With no handler, the string is left as it came.
    eadInterno_->OnGetChavePrivada = [this](std::string& chave) {
      if (OnPAFGetKeyRSA) OnPAFGetKeyRSA(chave);
    };
  }
  return *eadInterno_;
}

// The driver is asked only while the cache is empty. Code that opens a document clears the cache
// first when it needs a fresh reading.
void TOrviECF::PreencheNumSerieCache() {
  if (numSerieCache_.empty()) numSerieCache_ = ecf_->GetNumSerie();
}

// Without an AAC there is nothing to compare and the operation goes ahead.
void TOrviECF::DoVerificaValorGT() {
  if (!aac_) return;
  PreencheNumSerieCache();
  int resultado;
  if (VerificarApenasNumeroSerieNoAAC) {
    resultado = aac_->AchaIndiceECF(numSerieCache_);
    // The setting skips the grand-total check: every such operation leaves a trace.
    ecf_->GravaLog("GT não verificado (VerificarApenasNumeroSerieNoAAC) - ECF: " + numSerieCache_);
  } else {
    double gt = ecf_->GetGrandeTotal();
    resultado = aac_->VerificarGTECF(numSerieCache_, gt);
  }
  // Only -1 (serial number not found) and -2 (total differs) stop the caller, each by its own
  // exception; any other result passes.
  if (resultado == -1)
    throw paf::EOrviAAC_NumSerieNaoEncontrado("ECF de Número de série " + numSerieCache_ +
                                              " não encontrado no Arquivo Auxiliar Criptografado.");
  if (resultado == -2) throw paf::EOrviAAC_ValorGTInvalido("Divergência no Valor do Grande Total.");
}

// Running out of paper is swallowed, so it does not fail the operation that called this; other
// errors still reach the caller.
void TOrviECF::DoAtualizarValorGT() {
  if (!aac_) return;
  if (VerificarApenasNumeroSerieNoAAC) {
    ecf_->GravaLog("GT não atualizado (VerificarApenasNumeroSerieNoAAC)");
    return;
  }
  PreencheNumSerieCache();
  try {
    aac_->AtualizarValorGT(numSerieCache_, ecf_->GetGrandeTotal());
  } catch (const EOrviECFSemPapel&) {
  }
}

// A handler in OnPAFCalcEAD replaces the component's signer altogether. Failure shows as an
// exception, not as a false result.
bool TOrviECF::AssinaArquivoComEAD(const std::string& arquivo) {
  if (OnPAFCalcEAD)
    OnPAFCalcEAD(arquivo);
  else
    EADEmUso().AssinarArquivoComEAD(arquivo, true);
  return true;
}

void TOrviECF::IdentificaPAF(const std::string& nomeVersao, const std::string& md5) {
  SetComandoLOG("IdentificaPAF(" + nomeVersao + " , " + md5 + ")");
  std::string enviado;
  if (!util::Trim(md5).empty()) {
    std::string maiusc = util::UpperCase(md5);
    // The longer prefix is tested first, since "MD-5" also matches "MD-5:" and would leave a
    // second colon. "md-5:ab", "MD-5ab" and "ab" all become "MD-5:ab"; cutting from md5 keeps the
    // digest's own letter case.
    std::size_t corte = maiusc.starts_with("MD-5:") ? 5 : maiusc.starts_with("MD-5") ? 4 : 0;
    enviado = "MD-5:" + md5.substr(corte);
  }
  TOrviECFRodape& rodape = ecf_->InfoRodapeCupom();
  // With this note printed, the driver's identification is blanked, ignoring errors, and the
  // digest goes to the footer that GetRodapePaf builds.
  if (rodape.NotaLegalDF.Imprimir) {
    try {
      ecf_->IdentificaPAF("", "");
    } catch (...) {
    }
    rodape.SetMD5(md5);
    return;
  }
  try {
    ecf_->IdentificaPAF(nomeVersao, enviado);
  } catch (...) {
    // The coupon footer then carries the digest.
    rodape.SetMD5(md5);
  }
}

// Flag 'A' forces rounding and 'T' rules it out, in either letter case; any other flag follows the
// driver's settings. With two decimals, 2 x 0.333 = 0.666 gives 0.67 when rounded and 0.66 when
// truncated.
double TOrviECF::CalculaTotalItem(double qtd, double valorUnitario, int decimais, char flagAT) {
  double total = qtd * valorUnitario;
  if (flagAT >= 'a' && flagAT <= 'z') flagAT = static_cast<char>(flagAT - 'a' + 'A');
  bool arredonda = flagAT == 'A' || (flagAT != 'T' && (ecf_->GetArredonda() || ecf_->ArredondaItemMFD));
  if (arredonda) return sys::RoundABNT(total, decimais);
  if (ecf_->ArredondaPorQtd) {
    ArredondarPorQtd(qtd, valorUnitario, -decimais);
    total = qtd * valorUnitario;
  }
  return sys::TruncTo(total, decimais);
}

// Raises qtd by the smallest quantity step until the truncated total equals the rounded one. With
// precisao -2, three quantity decimals and price 0.50, 1.333 gives 66.65 cents: rounded 67,
// truncated 66. Seven steps lead to 1.340, which truncates to 67.
void TOrviECF::ArredondarPorQtd(double& qtd, double valorUnitario, int precisao) {
  double fator = std::pow(10.0, -precisao);
  int decQtd = ecf_->DecimaisQtd();
  double passo = 1.0 / std::pow(10.0, decQtd);
  // Rounding to nine decimals first keeps binary noise such as 66.9999999999 from being truncated
  // to 66.
  auto trunca = [&](double q) { return std::trunc(sys::SimpleRoundTo(q * valorUnitario * fator, -9)); };
  double arredondado = std::floor(qtd * valorUnitario * fator + 0.5);
  double truncado = trunca(qtd);
  for (int passos = 0; arredondado > truncado && passos < 100000; ++passos) {
    qtd = sys::SimpleRoundTo(qtd + passo, -decQtd);
    truncado = trunca(qtd);
    // At a high price one step can jump past the target; the last step is then undone, so the
    // total stays below the rounded value rather than above it.
    if (truncado > arredondado) {
      qtd = sys::SimpleRoundTo(qtd - passo, -decQtd);
      break;
    }
  }
}

}  // namespace devices::ecf
