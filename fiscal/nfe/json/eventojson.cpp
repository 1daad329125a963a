// JSON form of an event batch (TEventoNFe::LerFromJSON).
#include "jsonform.h"

#include <fiscal/dfe/pcnconversao.h>
#include <fiscal/nfe/events/eventonfe.h>
#include <fiscal/nfe/ini/eventogrupos.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>

namespace fiscal::nfe {

namespace js {
bool PareceJSON(std::string_view t);
std::string ResolverJSON(std::string_view s);
}  // namespace js

namespace {

namespace sys = platform::sys;
using js::Json;

// Members of one object of the event form; a missing or null member reads
// as the empty value of its kind.
class Obj {
 public:
  explicit Obj(const Json* j) : j_(j && j->is_object() ? j : nullptr) {}
  const Json* Membro(const char* k) const {
    if (!j_) return nullptr;
    auto it = j_->find(k);
    return it == j_->end() || it->is_null() ? nullptr : &*it;
  }
  Obj Filho(const char* k) const { return Obj(Membro(k)); }
  bool Existe() const { return j_ != nullptr; }
  std::string Texto(const char* k) const {
    const Json* m = Membro(k);
    if (!m) return {};
    return m->is_string() ? m->get<std::string>() : js::Serializar(*m);
  }
  int Inteiro(const char* k) const {
    const Json* m = Membro(k);
    if (!m) return 0;
    return m->is_string() ? sys::StrToInt(m->get_ref<const std::string&>()) : m->get<int>();
  }
  double Numero(const char* k) const {
    const Json* m = Membro(k);
    if (!m) return 0;
    return m->is_string() ? sys::StrToFloat(m->get_ref<const std::string&>()) : m->get<double>();
  }
  Currency Moeda(const char* k) const { return Currency::FromDouble(Numero(k)); }
  // The local date and time as written; an offset is not applied.
  TDateTime DataHora(const char* k) const {
    const std::string t = Texto(k);
    if (t.empty()) return 0;
    TDateTime d = 0;
    if (!sys::TryISO8601ToDateTime(t, d)) throw sys::Exception("'" + t + "' is not a valid date and time");
    return d;
  }
  template <class E>
  E Codigo(const char* k, E (*conv)(bool&, std::string_view)) const {
    bool ok = false;
    return conv(ok, Texto(k));
  }
  // Every element that is an object, in order.
  template <class Fn>
  void Itens(const char* k, Fn fn) const {
    const Json* m = Membro(k);
    if (!m || !m->is_array()) return;
    for (const Json& el : *m)
      if (el.is_object()) fn(Obj(&el));
  }

 private:
  const Json* j_;
};

void LerDetalhe(const Obj& o, TInfEvento& inf) {
  TDetEvento& d = inf.detEvento;
  d.versao = o.Texto("versao");
  d.descEvento = o.Texto("descEvento");
  const std::string tipo = TipoEventoToStr(inf.tpEvento);
  auto cabecalho = [&](bool autor = true) {
    d.cOrgaoAutor = o.Inteiro("cOrgaoAutor");
    if (autor) d.tpAutor = o.Codigo("tpAutor", StrToTipoAutor);
    d.verAplic = o.Texto("verAplic");
  };
  if (tipo == "110110") {
    d.xCorrecao = o.Texto("xCorrecao");
    d.setxCondUso(o.Texto("xCondUso"));
  } else if (tipo == "110111") {
    d.nProt = o.Texto("nProt");
    d.xJust = o.Texto("xJust");
  } else if (tipo == "210220" || tipo == "210240") {
    d.xJust = o.Texto("xJust");
  } else if (tipo == "110140") {
    cabecalho();
    d.dhEmi = o.DataHora("dhEmi");
    d.tpNF = o.Codigo("tpNF", StrToTipoNFe);
    d.IE = o.Texto("IE");
    d.vNF = o.Moeda("vNF");
    d.vICMS = o.Moeda("vICMS");
    const Obj dest = o.Filho("dest");
    d.dest.UF = dest.Texto("UF");
    d.dest.CNPJCPF = dest.Texto("CNPJCPF");
    d.dest.idEstrangeiro = dest.Texto("idEstrangeiro");
    d.dest.IE = dest.Texto("IE");
    // The values of the NF-e form stand inside dest.
    if (d.vNF == Currency() && d.vICMS == Currency()) {
      d.vNF = dest.Moeda("vNF");
      d.vICMS = dest.Moeda("vICMS");
      d.vST = dest.Moeda("vST");
    }
  } else if (tipo == "111500" || tipo == "111501") {
    d.nProt = o.Texto("nProt");
    o.Itens("itemPedido", [&](const Obj& i) {
      auto& p = d.itemPedido.New();
      p.numItem = i.Inteiro("numItem");
      p.qtdeItem = i.Moeda("qtdeItem");
    });
  } else if (tipo == "111502" || tipo == "111503") {
    d.idPedidoCancelado = o.Texto("idPedidoCancelado");
    d.nProt = o.Texto("nProt");
  } else if (tipo == "110112") {
    cabecalho();
    d.nProt = o.Texto("nProt");
    d.xJust = o.Texto("xJust");
    d.chNFeRef = o.Texto("chNFeRef");
  } else if (tipo == "110130") {
    cabecalho();
    ini::LerComprovanteEntrega(d, o);
  } else if (tipo == "110131") {
    cabecalho();
    d.nProtEvento = o.Texto("nProtEvento");
  } else if (tipo == "110150") {
    cabecalho();
    d.tpAutorizacao = o.Codigo("tpAutorizacao", StrToAutorizacao);
    d.setxCondUso(o.Texto("xCondUso"));
    const Obj aut = o.Filho("autXML");
    if (aut.Existe()) d.autXML.New().CNPJCPF = aut.Texto("CNPJCPF");
  } else if (tipo == "110192") {
    cabecalho(false);
    d.dhTentativaEntrega = o.DataHora("dhTentativaEntrega");
    d.nTentativa = o.Inteiro("nTentativa");
    d.tpMotivo = o.Codigo("tpMotivo", StrTotpMotivo);
    d.xJustMotivo = o.Texto("xJustMotivo");
    d.latGPS = o.Numero("latGPS");
    d.longGPS = o.Numero("longGPS");
    d.hashTentativaEntrega = o.Texto("hashTentativaEntrega");
    d.dhHashTentativaEntrega = o.DataHora("dhHashTentativaEntrega");
  } else if (tipo == "110193") {
    cabecalho(false);
    d.nProtEvento = o.Texto("nProtEvento");
  } else if (tipo == "110750") {
    d.verAplic = o.Texto("verAplic");
    o.Itens("detPag", [&](const Obj& p) {
      auto& pg = d.detPag.New();
      pg.indPag = StrToIndPag(p.Texto("indPag"));
      pg.tPag = p.Codigo("tPag", StrToFormaPagamento);
      pg.xPag = p.Texto("xPag");
      pg.vPag = p.Moeda("vPag");
      pg.dPag = p.DataHora("dPag");
      pg.CNPJPag = p.Texto("CNPJPag");
      pg.UFPag = p.Texto("UFPag");
      pg.CNPJIF = p.Texto("CNPJIF");
      const std::string band = p.Texto("tBand");
      bool ok = false;
      pg.tBand = band.empty() ? bcVisa : StrToBandeiraCartao(ok, band);
      pg.cAut = p.Texto("cAut");
      pg.CNPJReceb = p.Texto("CNPJReceb");
      pg.UFReceb = p.Texto("UFReceb");
    });
  } else if (tipo == "110751") {
    d.verAplic = o.Texto("verAplic");
    d.nProtEvento = o.Texto("nProtEvento");
  } else if (tipo == "110001") {
    cabecalho(false);
    d.nProtEvento = o.Texto("nProtEvento");
    d.tpEventoAut = o.Texto("tpEventoAut");
  } else if (tipo == "112110") {
    cabecalho();
  } else if (tipo == "211128" || tipo == "212110" || tipo == "212120") {
    cabecalho();
    d.indAceitacao = CodigoToIndAceitacao(o.Texto("indAceitacao"));
  } else if (tipo == "112150") {
    cabecalho();
    d.dPrevEntrega = o.DataHora("dPrevEntrega");
  } else if (ini::LerItensReforma(tipo, d, [&](const char* grupo, auto fn) { o.Itens(grupo, fn); })) {
    cabecalho();
  }
}

}  // namespace

bool TEventoNFe::LerFromJSON(std::string_view AJSONString) {
  const std::string texto = js::ResolverJSON(AJSONString);
  Json raiz;
  try {
    raiz = Json::parse(texto);
  } catch (const Json::parse_error&) {
    throw dfe::EOrviException("Objeto JSON incorreto ou inválido");
  }
  const Obj env = Obj(&raiz).Filho("envEvento");
  if (!env.Existe()) throw dfe::EOrviException("Objeto JSON incorreto. Chave \"envEvento\" não encontrada");
  const Json* eventos = env.Membro("evento");
  if (!eventos || !eventos->is_array())
    throw dfe::EOrviException("Objeto JSON incorreto. Chave \"evento\" não encontrada");

  // Read into a batch of its own: a failure leaves this one as it was.
  TInfEventoCollection lidos;
  std::string versao = Versao;
  for (const Json& el : *eventos) {
    const Obj e(&el);
    if (e.Membro("versao")) versao = e.Texto("versao");
    const Obj o = e.Filho("infEvento");
    if (!o.Existe()) continue;
    TInfEvento& inf = lidos.New().InfEvento;
    inf.setcOrgao(o.Inteiro("cOrgao"));
    inf.CNPJ = o.Texto("CNPJ");
    inf.chNFe = o.Texto("chNFe");
    inf.dhEvento = o.DataHora("dhEvento");
    bool ok = false;
    inf.tpEvento = StrToTpEventoNFe(ok, o.Texto("tpEvento"));
    inf.nSeqEvento = sys::StrToIntDef(o.Texto("nSeqEvento"), 1);
    inf.versaoEvento = o.Texto("versaoEvento");
    if (inf.versaoEvento.find_first_not_of(' ') == std::string::npos) inf.versaoEvento = "1.00";
    LerDetalhe(o.Filho("detEvento"), inf);
  }
  idLote = sys::StrToInt64Def(env.Texto("idLote"), 0);
  Versao = versao;
  Evento = std::move(lidos);
  return true;
}

}  // namespace fiscal::nfe
