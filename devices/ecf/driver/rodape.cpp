/*
 * Keeps the footer and consumer data that go with a coupon, cleaning values as they are set and
 * emptying them for the next coupon.
 */
#include "rodape.h"

#include <platform/util/text.h>

namespace devices::ecf {

namespace util = platform::util;

void TOrviECFRodape::SetMD5(std::string_view md5) {
  if (md5 == md5_) return;
  std::string maiusc = util::UpperCase(md5);
  // The longer label must be tested first: with "MD5" ahead, "md5:AB12" would keep ":AB12". The
  // cut is made in the original text, so its case survives.
  std::size_t corte = maiusc.starts_with("MD-5:") ? 5 : maiusc.starts_with("MD5:") ? 4 : maiusc.starts_with("MD5") ? 3 : 0;
  md5_ = std::string(md5.substr(corte));
}

void TOrviECFRodape::Clear() {
  Dav.clear();
  DavFarm.clear();
  DavOs.clear();
  PreVenda.clear();
  NF.clear();
  Restaurante.Imprimir = false;
  Restaurante.CER = Restaurante.COO = Restaurante.ECF = 0;
  NotaLegalDF.ValorICMS = NotaLegalDF.ValorISS = 0;
  Imposto.ValorAproximado = Imposto.ValorAproximadoFederal = Imposto.ValorAproximadoEstadual =
      Imposto.ValorAproximadoMunicipal = 0;
  Imposto.Fonte.clear();
  Imposto.Chave.clear();
  Imposto.ModoCompacto = false;
}

void TOrviECFConsumidor::Zera() {
  documento_.clear();
  nome_.clear();
  endereco_.clear();
  enviado_ = false;
}

void TOrviECFConsumidor::AtribuiConsumidor(std::string_view cpfCnpj, std::string_view nome, std::string_view endereco) {
  std::string doc = util::Trim(cpfCnpj), n = util::Trim(nome), e = util::Trim(endereco);
  // Both checks come before the first assignment, so a refused call leaves the previous consumer
  // intact.
  if (doc.empty()) throw EOrviECFErro("CPF/CNPJ Não informado");
  if (n.empty() && !e.empty()) throw EOrviECFErro("Para informar o Endereço é necessário informar o Nome");
  documento_ = doc;
  nome_ = n;
  endereco_ = e;
  enviado_ = false;
}

}  // namespace devices::ecf
