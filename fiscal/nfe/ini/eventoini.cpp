// INI form of an event batch (TEventoNFe::LerFromIni).
#include "initexto.h"
#include "eventogrupos.h"
#include "iniform.h"

#include <fiscal/dfe/pcnconversao.h>
#include <fiscal/nfe/events/eventonfe.h>
#include <platform/sys/format.h>

#include <cctype>

namespace fiscal::nfe {

namespace {

namespace sys = platform::sys;
using platform::sys::TMemIniFile;

// Keys of one section of the event form.
class Secao {
 public:
  // Keeps a reference to the INI and copies of the names, so a Secao must not outlive the
  // TMemIniFile it reads. nnn is the item number as text, needed only by Filho.
  Secao(const TMemIniFile& ini, std::string nome, std::string nnn = {})
      : ini_(ini), nome_(std::move(nome)), nnn_(std::move(nnn)) {}
  // A section that is present but has no keys counts as absent.
  bool Existe() const { return !ini_.ReadSection(nome_).empty(); }
  // The section of another group of the same item ("gControleEstoque001").
  Secao Filho(const char* grupo) const { return Secao(ini_, grupo + nnn_, nnn_); }
  std::string Texto(const char* k, std::string_view def = {}) const { return ini::Ler(ini_, nome_, k, def); }
  // Text that is not a whole number gives def, just as a missing key does.
  int Inteiro(const char* k, int def = 0) const { return sys::StrToIntDef(Texto(k), def); }
  double Decimal(const char* k) const { return ini::LerDecimal(Texto(k), 0); }
  // Same as Decimal, under the name that the templates of eventogrupos.h call.
  double Numero(const char* k) const { return Decimal(k); }
  Currency Moeda(const char* k) const { return Currency::FromDouble(Decimal(k)); }
  TDateTime DataHora(const char* k) const { return ini::LerDataHora(Texto(k)); }
  // def is the text of a code and goes through conv like one from the file. The success flag is
  // dropped, so an unknown code takes whatever value conv returns for it.
  template <class E>
  E Codigo(const char* k, E (*conv)(bool&, std::string_view), std::string_view def) const {
    bool ok = false;
    return conv(ok, Texto(k, def));
  }

 private:
  const TMemIniFile& ini_;
  std::string nome_, nnn_;
};

// Ends the numbered lists: "0" still counts as an entry, while empty text or "FIM" does not. The
// cast is needed because isdigit is undefined for negative char values.
bool TemDigito(const std::string& s) {
  for (char c : s)
    if (std::isdigit(static_cast<unsigned char>(c))) return true;
  return false;
}

// Removes punctuation from a document number: "123.456-7" becomes "1234567". Text without digits
// becomes empty, which ends the autXML list.
std::string SoDigitos(const std::string& s) {
  std::string out;
  for (char c : s)
    if (std::isdigit(static_cast<unsigned char>(c))) out += c;
  return out;
}

// Fills detEvento in two passes: first the texts shared by all types but 110140, then the fields
// of the specific type. inf.tpEvento must already be set, since it selects the branches. Type
// 110140 matches nothing in the second chain and reaches the last else, where LerItensReforma
// returns false and the tpAutor read above stays.
void LerDetalhe(const TMemIniFile& ini, const Secao& s, TInfEvento& inf) {
  TDetEvento& d = inf.detEvento;
  const std::string tipo = TipoEventoToStr(inf.tpEvento);
  if (tipo == "110140") {
    d.tpAutor = s.Codigo("tpAutor", StrToTipoAutor, "1");
    d.dhEmi = s.DataHora("dhEmi");
    d.tpNF = s.Codigo("tpNF", StrToTipoNFe, "1");
    d.IE = s.Texto("IE");
    d.vNF = s.Moeda("vNF");
    d.vICMS = s.Moeda("vICMS");
    d.vST = s.Moeda("vST");
    // This section has no number, so all 110140 events of a batch read the same one.
    const Secao dest(ini, "DEST");
    d.dest.UF = dest.Texto("DestUF");
    d.dest.CNPJCPF = dest.Texto("DestCNPJCPF");
    d.dest.IE = dest.Texto("DestIE");
  } else {
    d.xCorrecao = s.Texto("xCorrecao");
    d.setxCondUso(s.Texto("xCondUso"));
    d.nProt = s.Texto("nProt");
    d.xJust = s.Texto("xJust");
    d.chNFeRef = s.Texto("chNFeRef");
    d.nProtEvento = s.Texto("nProtEvento");
  }
  // The default varies by type: "1" for most, "8" for 212110 and 212120.
  auto autor = [&](const char* def = "1") { d.tpAutor = s.Codigo("tpAutor", StrToTipoAutor, def); };
  if (tipo == "111500" || tipo == "111501") {
    for (int n = 1; n < 1000; ++n) {
      const Secao item(ini, "itemPedido" + ini::Num(n));
      const std::string q = item.Texto("qtdeItem");
      // The first section without a quantity ends the list: with itemPedido001 and itemPedido003
      // only the first is read. These sections carry the item's number, not the event's.
      if (!TemDigito(q)) break;
      auto& p = d.itemPedido.New();
      p.qtdeItem = Currency::FromDouble(ini::LerDecimal(q, 0));
      p.numItem = item.Inteiro("numItem");
    }
  } else if (tipo == "111502" || tipo == "111503") {
    d.idPedidoCancelado = s.Texto("idPedidoCancelado");
  } else if (tipo == "110130") {
    autor();
    ini::LerComprovanteEntrega(d, s);
  } else if (tipo == "110131") {
    autor();
    d.nProtEvento = s.Texto("nProtEvento");
  } else if (tipo == "110150") {
    autor();
    d.tpAutorizacao = s.Codigo("tpAutorizacao", StrToAutorizacao, "");
    for (int n = 1; n < 100; ++n) {
      const std::string doc = SoDigitos(Secao(ini, "autXML" + ini::Num(n, 2)).Texto("CNPJCPF"));
      if (doc.empty()) break;
      d.autXML.New().CNPJCPF = doc;
    }
  } else if (tipo == "110192") {
    // LerFromIni has already stored this key with 0 as default; reading it again makes a missing
    // key 92 for this type.
    d.cOrgaoAutor = s.Inteiro("cOrgaoAutor", 92);
    d.dhTentativaEntrega = s.DataHora("dhTentativaEntrega");
    d.nTentativa = s.Inteiro("nTentativa", 1);
    d.tpMotivo = s.Codigo("tpMotivo", StrTotpMotivo, "1");
    d.xJustMotivo = s.Texto("xJustMotivo");
    d.latGPS = s.Decimal("latGPS");
    d.longGPS = s.Decimal("longGPS");
    d.hashTentativaEntrega = s.Texto("hashTentativaEntrega");
    d.dhHashTentativaEntrega = s.DataHora("dhHashTentativaEntrega");
    d.UF = s.Texto("UF");
  } else if (tipo == "110193") {
    d.cOrgaoAutor = s.Inteiro("cOrgaoAutor", 92);
    d.nProtEvento = s.Texto("nProtEvento");
  } else if (tipo == "110750") {
    for (int n = 1; n < 1000; ++n) {
      const Secao p(ini, "detPag" + ini::Num(n));
      const std::string v = p.Texto("vPag", "FIM");
      if (v == "FIM" || !TemDigito(v)) break;
      auto& pg = d.detPag.New();
      pg.vPag = Currency::FromDouble(ini::LerDecimal(v, 0));
      pg.indPag = p.Codigo("indPag", StrToIndicadorPagamento, "");
      pg.tPag = p.Codigo("tPag", StrToFormaPagamento, "01");
      pg.xPag = p.Texto("xPag");
      pg.dPag = p.DataHora("dPag");
      pg.CNPJPag = p.Texto("CNPJPag");
      pg.UFPag = p.Texto("UFPag");
      pg.CNPJIF = p.Texto("CNPJIF");
      const std::string band = p.Texto("tBand");
      bool ok = false;
      pg.tBand = band.empty() ? bcVisa : StrToBandeiraCartao(ok, band);
      // ok is still false when the text was empty or the conversion failed, so both cases end as
      // bcVisa.
      if (!ok) pg.tBand = bcVisa;
      pg.cAut = p.Texto("cAut");
      pg.CNPJReceb = p.Texto("CNPJReceb");
      pg.UFReceb = p.Texto("UFReceb");
    }
  } else if (tipo == "110751") {
    d.nProtEvento = s.Texto("nProtEvento");
  } else if (tipo == "110001") {
    d.tpEventoAut = s.Texto("tpEventoAut");
  } else if (tipo == "112110") {
    autor();
  } else if (tipo == "211128") {
    autor();
    d.indAceitacao = CodigoToIndAceitacao(s.Texto("indAceitacao", "0"));
  } else if (tipo == "212110" || tipo == "212120") {
    autor("8");
    d.indAceitacao = CodigoToIndAceitacao(s.Texto("indAceitacao"));
  } else if (tipo == "112150") {
    autor();
    TDateTime dt = 0;
    // A missing or unreadable date becomes 0 and the reading goes on.
    d.dPrevEntrega = ini::TryLerDataHora(s.Texto("dPrevEntrega"), dt) ? dt : 0;
  } else {
    // Reform item series: "<group>nnn" while its nItem is informed.
    auto iterar = [&](const char* grupo, auto fn) {
      for (int n = 1; n < 1000; ++n) {
        const std::string nnn = ini::Num(n);
        // Passing nnn lets the group find its siblings: from gConsumo002,
        // Filho("gControleEstoque") opens gControleEstoque002.
        const Secao g(ini, grupo + nnn, nnn);
        const std::string item = g.Texto("nItem");
        if (item.empty() || item == "FIM") break;
        fn(g);
      }
    };
    // tpAutor is read only for types that have reform groups; for others it is left alone.
    if (ini::LerItensReforma(tipo, d, iterar)) autor();
  }
}

}  // namespace

// Reads EVENTO001, EVENTO002 and so on into a new list, then replaces idLote and Evento together.
// With CCe true each event becomes teCCe and its tpEvento key is ignored. The result is true
// whenever the function returns, even with no event found, in which case Evento ends up empty; a
// failure can only show as an exception.
bool TEventoNFe::LerFromIni(std::string_view AIniString, bool CCe) {
  TMemIniFile ini;
  ini::CarregarIni(AIniString, ini);
  const std::string cce = ini::Ler(ini, "CCE", "idLote", "0");
  // The batch number comes from EVENTO, then from CCE, then 0; text that is not a number also
  // gives 0.
  const std::int64_t lote = sys::StrToInt64Def(ini::Ler(ini, "EVENTO", "idLote", cce), 0);
  // Read into a batch of its own: a failure leaves this one as it was.
  TInfEventoCollection lidos;
  for (int n = 1; n < 1000; ++n) {
    const Secao s(ini, "EVENTO" + ini::Num(n));
    const std::string chave = s.Texto("chNFe", "FIM");
    // A gap ends the batch: if EVENTO002 has no chNFe, EVENTO003 is not read.
    if (chave.empty() || chave == "FIM") break;
    TInfEvento& inf = lidos.New().InfEvento;
    inf.chNFe = chave;
    inf.setcOrgao(s.Inteiro("cOrgao"));
    inf.CNPJ = s.Texto("CNPJ");
    inf.dhEvento = s.DataHora("dhEvento");
    bool ok = false;
    inf.tpEvento = CCe ? teCCe : StrToTpEventoNFe(ok, s.Texto("tpEvento"));
    inf.nSeqEvento = s.Inteiro("nSeqEvento", 1);
    inf.versaoEvento = s.Texto("versaoEvento", "1.00");
    inf.detEvento.cOrgaoAutor = s.Inteiro("cOrgaoAutor");
    inf.detEvento.verAplic = s.Texto("verAplic", "1.0");
    // Must follow the assignment of tpEvento, which decides what is read.
    LerDetalhe(ini, s, inf);
  }
  idLote = lote;
  Evento = std::move(lidos);
  return true;
}

}  // namespace fiscal::nfe
