#pragma once
// Local check of an NF-e (model 55) or NFC-e (model 65) against the
// rejection rules SEFAZ applies on receipt (layout 4.00 rejection codes).
// The check reads the document only, never stops early, and collects one
// line per finding, each starting with the rejection code.

#include <fiscal/nfe/nfe.h>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <string>
#include <string_view>

namespace fiscal::nfe {

class TNFeValidarRegras {
 public:
  // Binds the checker to the document; it is never modified.
  explicit TNFeValidarRegras(const TNFe& AOwner) : FNFe(AOwner) {}

  // Environment of the web services that will receive the document.
  TOrviTipoAmbiente Ambiente() const { return FAmbiente; }
  void setAmbiente(TOrviTipoAmbiente v) { FAmbiente = v; }
  // Numeric emission form of the configuration (1 normal ... 9 off-line).
  int tpEmis() const { return FtpEmis; }
  void settpEmis(int v) { FtpEmis = v; }
  // IBGE code of the state whose authoriser receives the document.
  int CodigoUF() const { return FCodigoUF; }
  void setCodigoUF(int v) { FCodigoUF = v; }
  // The findings of the last Validar: empty when it answered true, else the
  // header "Erro(s) nas Regras de negócios da NF-e: <nNF>" and one line per
  // finding, each ended by CR LF.
  const std::string& Erros() const { return FErros; }

  // Runs every rule measuring dates against Agora (the current time in the
  // component's configured time zone); true when nothing was found.
  bool Validar(platform::sys::TDateTime Agora);

 private:
  // Working state of the item rules and the totals.
  struct Somas {
    bool ufCombustivelDifere = false;
    bool faturamentoDireto = false;
    bool cfopImportacao = false;
    platform::sys::Currency vTotTrib, vFrete, vSeg, vOutro, vDesc, vII, vIPI, vIPIDevol,
        vICMSDeson, vPISProd, vCOFINSProd, vPISServ, vCOFINSServ, vBC, vICMS, vBCST, vICMSST,
        vFCP, vFCPST, vFCPSTRet, vICMSMonoReten, vPISST, vCOFINSST, vProd;
  };

  void Erro(std::string_view mensagem);
  void ErroItem(std::string_view mensagem, int nItem);
  void RegrasComuns();
  void RegrasNFe();
  void RegrasCobranca();
  void RegrasNFCe();
  void RegrasDocumento();
  void RegrasLocais();
  void RegrasTransportador();
  void RegrasItem(const TDetCollectionItem& det, Somas& s);
  void RegrasItemNFCe(const TDetCollectionItem& det);
  void RegrasItemGTIN(const TDetCollectionItem& det);
  void RegrasItemRastroCombustivel(const TDetCollectionItem& det);
  static void Somar(const TDetCollectionItem& det, bool servico, bool somaTotal, TpcnFinalidadeNFe fin,
                    Somas& s);
  void RegrasTotais(const Somas& s);
  void RegrasPagamento();
  bool Desde400() const;
  bool Antes310() const;

  platform::sys::TDateTime FpAgora = 0;
  const TNFe& FNFe;
  TOrviTipoAmbiente FAmbiente = taProducao;
  int FtpEmis = 1;
  int FCodigoUF = 0;
  std::string FErros;
};

namespace detail::regras {
// "Same text": equal ignoring the case of A to Z.
bool MesmoTexto(std::string_view a, std::string_view b);
bool Vazio(std::string_view s);   // no characters
bool Branco(std::string_view s);  // nothing but blanks and control characters
// Without the leading and trailing blanks and control characters.
std::string Aparar(std::string_view s);
std::string Digitos(std::string_view s);
// The number of the first two characters of the code in decimal (0 when not a number).
int PrefixoMunicipio(int cMun);
// Two-digit IBGE code of a state abbreviation (upper case, exact); 0 for any other text.
int CodigoIBGEUF(std::string_view uf);
// |a - b| rounded to nine decimals above t.
bool Difere(double a, double b, double t = 0.001);
bool Excede(double a, double b, double t = 0.001);
bool Falta(double a, double b, double t = 0.001);
inline double D(platform::sys::Currency c) { return c.ToDouble(); }
// a later than b by more than the given seconds (counted in milliseconds).
bool PosteriorMaisQue(platform::sys::TDateTime a, platform::sys::TDateTime b, double segundos);
}  // namespace detail::regras

}  // namespace fiscal::nfe
