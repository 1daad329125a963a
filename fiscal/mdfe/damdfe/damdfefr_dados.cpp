// The twenty datasets of the DAMDFE templates and how a manifest fills them.
#include "damdfefr.h"

#include <fiscal/dfe/conversao.h>
#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/pcnconversao.h>
#include <fiscal/mdfe/conversaomdfe.h>
#include <fiscal/nfe/danfe/danfefr.h>
#include <fiscal/nfe/danfe/danfereport.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <fstream>
#include <iterator>

// Qt's keyword macro would hide the model's issuer group.
#undef emit

namespace fiscal::mdfe {

using platform::db::DataType;
using platform::db::MemDataSet;
using platform::util::Trim;
namespace danfe = fiscal::nfe::danfe;

namespace {

// One column of a dataset. The length matters for texts only; the other types carry 0 in the
// table.
struct Campo {
  const char* nome;
  DataType tipo;
  int tamanho;
};

// Short names that keep the table below readable, one letter or two per column type.
constexpr DataType S = DataType::String, I = DataType::Integer, DT = DataType::DateTime, M = DataType::Currency,
                   BL = DataType::Blob;
// Memo fields are texts without a length limit.
constexpr int kMemo = 0;

// The schema of the datasets, built on the first call and kept. The names are a contract on two
// sides: templates read the columns by name, and CarregaDados and CarregaDadosEventos write them
// by the same names. The keys must also match NomesDataSets, because Vincular looks each of those
// names up here-made datasets.
const std::map<std::string, std::vector<Campo>>& Definicoes() {
  static const std::map<std::string, std::vector<Campo>> defs = {
      {"Identificacao",
       {{"Id", S, 44},       {"Chave", S, 60},       {"Protocolo", S, 120}, {"tpAmb", I, 0},   {"tpEmit", I, 0},
        {"Modelo", S, 5},    {"serie", S, 3},        {"nMDF", S, 15},       {"modal", I, 0},   {"dhEmi", DT, 0},
        {"tpEmis", I, 0},    {"UFIni", S, 2},        {"UFFim", S, 2},       {"OBS", S, kMemo}, {"qCTe", I, 0},
        {"qCT", I, 0},       {"qNFe", I, 0},         {"qNF", I, 0},         {"qMDFe", I, 0},   {"qCarga", M, 0},
        {"dhIniViagem", DT, 0}, {"Lacres", S, kMemo}, {"vCarga", M, 0},     {"qDescPeso", S, 20}, {"URL", S, 1000}}},
      {"Emitente",
       {{"CNPJ", S, 18}, {"IE", S, 14}, {"xNome", S, 60}, {"xFant", S, 60}, {"xLgr", S, 60}, {"Nro", S, 60},
        {"xCpl", S, 60}, {"xBairro", S, 60}, {"CMun", S, 7}, {"xMun", S, 60}, {"UF", S, 2}, {"CEP", S, 9},
        {"Fone", S, 15}, {"email", S, 60}, {"site", S, 60}}},
      {"ModalAereo",
       {{"nac", S, 4}, {"matr", S, 6}, {"nVoo", S, 9}, {"cAerEmb", S, 4}, {"cAerDes", S, 4}, {"dVoo", DT, 0}}},
      {"ModalAqua",
       {{"CNPJAgeNav", S, 18}, {"tpEmb", S, 2}, {"cEmbar", S, 10}, {"xEmbar", S, 60}, {"nViag", S, 10},
        {"cPrtEmb", S, 5}, {"cPrtDest", S, 5}}},
      {"Documentos",
       {{"Tipo", S, 5}, {"cMunDescarga", I, 0}, {"xMunDescarga", S, 60}, {"Chave", S, 70}, {"idUnidTransp", S, 70},
        {"idUnidCarga", S, 70}}},
      {"MunCarrega", {{"xMunCarrega", S, 60}}},
      {"ModalRodo",
       {{"RNTRC", S, 8}, {"CIOT", S, 12}, {"CNPJForn", S, kMemo}, {"CNPJPg", S, kMemo}, {"nCompra", S, kMemo},
        {"vValePed", S, kMemo}, {"placa", S, kMemo}, {"RNTRCProp", S, kMemo}, {"RENAVAM", S, kMemo},
        {"CNPJCPFProp", S, kMemo}, {"xNome", S, kMemo}, {"CPF", S, kMemo}, {"infCIOT_CIOT", S, 12},
        {"infCIOT_CNPJCPF", S, 20}, {"codAgPorto", S, 16}}},
      {"Parametros",
       {{"Versao", S, 5}, {"Imagem", S, 256}, {"Sistema", S, 150}, {"Usuario", S, 60}, {"QrCodeCarregado", BL, 0},
        {"LogoCarregado", BL, 0}}},
      {"Percurso", {{"UFPer", S, 2}}},
      {"ModalFerrov", {{"xPref", S, 10}, {"dhTrem", DT, 0}, {"xOri", S, 3}, {"xDest", S, 3}, {"qVag", I, 0}}},
      {"ModalFerrovVagoes", {{"serie", S, 3}, {"nVag", I, 0}, {"nSeq", I, 0}, {"TU", M, 0}}},
      {"Eventos",
       {{"DescricaoTipoEvento", S, 150}, {"Modelo", S, 2}, {"Serie", S, 3}, {"Numero", S, 9}, {"MesAno", S, 5},
        {"Barras", S, 44}, {"ChaveAcesso", S, 60}, {"cOrgao", I, 0}, {"tpAmb", S, 100}, {"dhEvento", DT, 0},
        {"TipoEvento", S, 6}, {"DescEvento", S, 100}, {"nSeqEvento", I, 0}, {"versaoEvento", S, 10},
        {"cStat", I, 0}, {"xMotivo", S, 100}, {"nProt", S, 20}, {"dhRegEvento", DT, 0}, {"xJust", BL, 0},
        {"xCondUso", BL, 0}, {"xCorrecao", BL, 0}, {"xNome", S, 60}, {"CPF", S, 14}, {"nProtEvento", S, 15},
        {"dtEnc", DT, 0}, {"cUf", I, 0}, {"cMun", I, 0}}},
      {"TermCarrega", {{"cTermCarreg", S, 8}, {"xTermCarreg", S, 60}}},
      {"TermDescarrega", {{"cTermDescarreg", S, 8}, {"xTermDescarreg", S, 60}}},
      {"EmbarcaComboio", {{"cEmbComb", S, 10}}},
      {"InfUnidCargaVazia", {{"idUnidCargaVazia", S, 20}, {"tpUnidCargaVazia", S, 20}}},
      {"InfUnidTranspVazia", {{"idUnidTranspVazia", S, 20}, {"tpUnidTranspVazia", S, 20}}},
      {"Seg",
       {{"infResp_respSeg", I, 0}, {"infResp_respSegStr", S, 20}, {"infResp_CNPJCPF", S, 20}, {"infSeg_xSeg", S, 30},
        {"infSeg_CNPJ", S, 20}, {"nApol", S, 20}, {"nAver", S, kMemo}}},
      {"Contratantes", {{"CNPJCPF", S, 20}}},
      {"Peri",
       {{"Chave", S, 44}, {"nONU", S, 4}, {"xNomeAE", S, 150}, {"xClaRisco", S, 40}, {"grEmb", S, 6},
        {"qTotProd", S, 20}, {"qVolTipo", S, 60}}},
  };
  return defs;
}

// Routes texts through the shared helper, so the handling of text columns stays the same as in the
// other reports that use it.
void Texto(MemDataSet& ds, const char* campo, const std::string& valor) { danfe::TextoNoCampo(ds, campo, valor); }
void Inteiro(MemDataSet& ds, const char* campo, int v) { ds.FieldByName(campo).SetAsInteger(v); }
// The model holds amounts as double while the column is Currency, so the value is converted before
// it is stored.
void Dinheiro(MemDataSet& ds, const char* campo, double v) {
  ds.FieldByName(campo).SetAsCurrency(platform::sys::Currency::FromDouble(v));
}
void DataHora(MemDataSet& ds, const char* campo, platform::sys::TDateTime v) {
  // Zero means "no date" in the model; the column is then left unset, so a report does not show
  // day zero as a date.
  if (v != 0) ds.FieldByName(campo).SetAsDateTime(v);
}
// Builds columns of several lines by reading the text back and adding to it. It works on the row
// being edited, between Append and Post.
void Acrescentar(MemDataSet& ds, const char* campo, const std::string& valor) {
  auto& f = ds.FieldByName(campo);
  f.SetAsString(f.AsString() + valor);
}

// Takes an enumeration's XML code to the integer a template compares with: "2" gives 2 and "01"
// gives 1. An empty or non-numeric code makes stoi throw, which becomes 0.
int Codigo(const std::string& texto) {
  try {
    return std::stoi(texto);
  } catch (...) {
    return 0;
  }
}

const char* kCRLF = "\r\n";
constexpr const char* kPortalConsulta = "https://dfe-portal.svrs.rs.gov.br/MDFe/Consulta";

// Puts a hyphen after the third character: " abc1d23 " is trimmed and raised to "ABC1D23" and
// becomes "ABC-1D23". Three characters or fewer come back without a hyphen.
std::string PlacaFormatada(const std::string& placa) {
  const std::string p = platform::util::UpperCase(Trim(placa));
  return p.size() > 3 ? p.substr(0, 3) + "-" + p.substr(3, 4) : p;
}

}  // namespace

// Decodes UTF-8 by hand so that the result does not depend on a code page.
std::string TextoMaiusculoSemAcento(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    unsigned cp = c;
    std::size_t n = 1;
    // A two-byte sequence carries five bits in its first byte and six in the second. For "ã",
    // bytes C3 A3, this gives (3 << 6) | 23 hex = E3 hex, which falls in the A range below. The
    // size test keeps the read inside the text.
    if (c >= 0xC0 && c < 0xE0 && i + 1 < utf8.size()) {
      cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      n = 2;
    } else if (c >= 0xE0 && c < 0xF0) {
      // Longer sequences need no decoding, only their length, so that the whole character yields
      // one blank and not one per byte.
      n = 3;
      cp = 0x10000;  // outside Latin-1: a blank
    } else if (c >= 0xF0) {
      n = 4;
      cp = 0x10000;
    }
    // Advances before the character is classified, because the branch for dropped punctuation
    // continues the loop from there.
    i += n;
    // The default for characters that none of the ranges below covers.
    char r = ' ';
    if (cp < 128) {
      // Lower and upper case ASCII letters lie 32 apart, so this needs no locale.
      if ((cp >= 'a' && cp <= 'z')) r = static_cast<char>(cp - 32);
      else if ((cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') || cp == ' ' || cp == '-')
        r = static_cast<char>(cp);
      else
        continue;  // punctuation such as "." or an apostrophe is dropped
    } else if (cp == 0xDD || cp == 0xFD || cp == 0xFF) r = 'Y';
    else if ((cp >= 0xC0 && cp <= 0xC5) || (cp >= 0xE0 && cp <= 0xE5)) r = 'A';
    else if (cp == 0xC7 || cp == 0xE7) r = 'C';
    else if ((cp >= 0xC8 && cp <= 0xCB) || (cp >= 0xE8 && cp <= 0xEB)) r = 'E';
    else if ((cp >= 0xCC && cp <= 0xCF) || (cp >= 0xEC && cp <= 0xEF)) r = 'I';
    else if (cp == 0xD1 || cp == 0xF1) r = 'N';
    else if ((cp >= 0xD2 && cp <= 0xD6) || (cp >= 0xF2 && cp <= 0xF6)) r = 'O';
    else if ((cp >= 0xD9 && cp <= 0xDC) || (cp >= 0xF9 && cp <= 0xFC)) r = 'U';
    out += r;
  }
  return out;
}

// The names under which Vincular binds the datasets to a report. Each must be a key of Definicoes;
// a name missing there would make DataSet throw.
const std::vector<std::string>& TOrviMDFeDAMDFEFR::NomesDataSets() {
  static const std::vector<std::string> nomes = {
      "Identificacao", "Emitente",      "MunCarrega",       "ModalRodo",         "ModalAereo",
      "ModalAqua",     "ModalFerrov",   "ModalFerrovVagoes", "Documentos",       "Parametros",
      "Percurso",      "Eventos",       "TermCarrega",      "TermDescarrega",    "EmbarcaComboio",
      "InfUnidCargaVazia", "InfUnidTranspVazia", "Seg",     "Contratantes",      "Peri"};
  return nomes;
}

// Uses at and not the index operator, so an unknown name throws std::out_of_range and does not add
// an empty entry to the map.
MemDataSet& TOrviMDFeDAMDFEFR::DataSet(const std::string& nome) { return *dataSets_.at(nome); }

// Makes one empty dataset per entry of the table. The columns have to be defined before
// CreateDataSet builds the structure from them.
void CriarDataSetsMDFe(std::map<std::string, std::unique_ptr<MemDataSet>>& sets) {
  for (const auto& [nome, campos] : Definicoes()) {
    auto ds = std::make_unique<MemDataSet>();
    for (const auto& c : campos) ds->AddFieldDef(c.nome, c.tipo, c.tamanho);
    ds->CreateDataSet();
    sets[nome] = std::move(ds);
  }
}

void TOrviMDFeDAMDFEFR::LimpaDados() {
  // "Eventos" is spared because PreparaRelatorioEvento fills it first and then calls CarregaDados
  // for the manifest's data; emptying it here would lose the events.
  for (auto& [nome, ds] : dataSets_)
    if (nome != "Eventos") ds->EmptyDataSet();
}

// Without a linked component there is no configuration to ask, so "|" is taken as the line break
// mark.
std::string TOrviMDFeDAMDFEFR::CaractereQuebraDeLinha() const {
  return OrviMDFe() ? OrviMDFe()->Configuracoes().WebServices().QuebradeLinha : std::string("|");
}

// Copies one manifest into the datasets, replacing what the previous one left. The template must
// already be loaded, since the last step sets a variable on report_. Only a pointer to the
// manifest is kept, and Preparar reads the status and QR text through it, so the manifest has to
// live until the pages are laid out.
void TOrviMDFeDAMDFEFR::CarregaDados(const TMDFe& m) {
  using danfe::FormatarCNPJouCPF;
  LimpaDados();
  mdfe_ = &m;
  // The small tolerance accepts a 3.00 that arrived slightly below its value after arithmetic or
  // conversion.
  const bool v3 = m.infMDFe.versao >= 3.0 - 1e-9;

  {
    auto& ds = DataSet("Parametros");
    ds.Append();
    // Logo may be a file path or the picture's own bytes: if a file of that name exists its
    // content is read, otherwise the text itself is stored as the picture. Without a logo both
    // columns stay unset.
    if (!Logo.empty()) {
      Texto(ds, "Imagem", Logo);
      std::string bytes = Logo;
      if (platform::sys::FileExists(Logo)) {
        // Binary mode keeps the bytes as they are; text mode could alter line ends inside a
        // picture on Windows.
        std::ifstream in(Logo, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
      }
      ds.FieldByName("LogoCarregado").SetValue(platform::db::Value::Blob(bytes));
    }
    Texto(ds, "Versao", platform::sys::FormatFloat("#0.00", m.infMDFe.versao));
    Texto(ds, "Sistema", Sistema.empty() ? std::string(nfe::danfe::kSistemaPadrao) : Sistema);
    Texto(ds, "Usuario", Usuario);
    ds.Post();
  }
  {
    auto& ds = DataSet("Identificacao");
    const auto& ide = m.Ide;
    ds.Append();
    // The bare key goes into "Id" and a formatted one into "Chave", so a template can use the
    // first for a bar code and the second for reading.
    const std::string chave = danfe::ChaveDoId(m.infMDFe.Id);
    Texto(ds, "Id", chave);
    Texto(ds, "Chave", dfe::FormatarChaveAcesso(chave));
    // The integer is the XML code and not the enumerator's position, so templates compare with the
    // values of the document's layout.
    Inteiro(ds, "tpAmb", Codigo(dfe::TipoAmbienteToStr(ide.tpAmb)));
    Inteiro(ds, "tpEmit", Codigo(TpEmitenteMDFeToStr(ide.tpEmit)));
    Texto(ds, "Modelo", ide.modelo);
    // Padded with zeros to three digits: series 1 prints as "001".
    Texto(ds, "serie", platform::sys::FormatFloat("000", ide.serie));
    Texto(ds, "nMDF", platform::sys::FormatFloat("000,000,000", ide.nMDF));
    Inteiro(ds, "modal", Codigo(ModalMDFeToStr(ide.modal)));
    DataHora(ds, "dhEmi", ide.dhEmi);
    Inteiro(ds, "tpEmis", Codigo(dfe::TipoEmissaoToStr(ide.tpEmis)));
    Texto(ds, "UFIni", ide.UFIni);
    Texto(ds, "UFFim", ide.UFFim);
    const auto& proc = m.procMDFe;
    std::string protocolo;
    // The order of these tests decides the text. The contingency notice needs an emission type
    // other than normal and no protocol from either source. After it, a Protocolo set by the
    // caller wins over the manifest's own, a manifest without one is marked as not authorised, and
    // the last case prints the number followed by its date.
    if (ide.tpEmis != dfe::teNormal && Trim(Protocolo).empty() && Trim(proc.nProt).empty()) {
      protocolo = "Impressão em contingência. Obrigatória a autorização em 168 horas após esta impressão (" +
                  platform::sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", ide.dhEmi) + ")";
    } else if (!Trim(Protocolo).empty()) {
      protocolo = Protocolo;
    } else if (Trim(proc.nProt).empty()) {
      protocolo = "MDFe sem Autorização de Uso da SEFAZ";
    } else {
      protocolo = proc.nProt + "   ";
      // The date is added only when there is one, so a protocol without it prints the number
      // alone.
      if (proc.dhRecbto != 0) protocolo += platform::sys::DateTimeToStr(proc.dhRecbto);
    }
    Texto(ds, "Protocolo", protocolo);
    Inteiro(ds, "qCTe", m.tot.qCTe);
    Inteiro(ds, "qCT", m.tot.qCT);
    Inteiro(ds, "qNFe", m.tot.qNFe);
    Inteiro(ds, "qNF", m.tot.qNF);
    Inteiro(ds, "qMDFe", m.tot.qMDFe);
    // Only uTON is labelled as tonnes; the other unit values print as kilograms.
    Texto(ds, "qDescPeso", m.tot.cUnid == dfe::uTON ? "PESO TOTAL (Ton)" : "PESO TOTAL (Kg)");
    Dinheiro(ds, "qCarga", m.tot.qCarga);
    Dinheiro(ds, "vCarga", m.tot.vCarga);
    DataHora(ds, "dhIniViagem", ide.dhIniViagem);
    Texto(ds, "URL", kPortalConsulta);
    // The configured mark in the remarks is replaced by a real line break, so that "a|b" prints on
    // two lines when the mark is "|".
    if (!Trim(m.infAdic.infCpl).empty())
      Texto(ds, "OBS", danfe::TrocarSemCaixa(m.infAdic.infCpl, CaractereQuebraDeLinha(), kCRLF));
    std::string lacres;
    // The separator goes before each seal but the first, giving "A1; A2" with nothing at the end.
    for (int i = 0; i < m.lacres.Count(); ++i) lacres += (i ? "; " : "") + m.lacres[i].nLacre;
    Texto(ds, "Lacres", lacres);
    ds.Post();
  }
  // One row per loading town; a manifest without any leaves the dataset empty.
  for (int i = 0; i < m.Ide.infMunCarrega.Count(); ++i) {
    auto& ds = DataSet("MunCarrega");
    ds.Append();
    Texto(ds, "xMunCarrega", m.Ide.infMunCarrega[i].xMunCarrega);
    ds.Post();
  }
  // One row per state on the route, in the order of the manifest's list.
  for (int i = 0; i < m.Ide.infPercurso.Count(); ++i) {
    auto& ds = DataSet("Percurso");
    ds.Append();
    Texto(ds, "UFPer", m.Ide.infPercurso[i].UFPer);
    ds.Post();
  }
  {
    auto& ds = DataSet("Emitente");
    const auto& e = m.emit;
    ds.Append();
    Texto(ds, "CNPJ", FormatarCNPJouCPF(e.CNPJCPF));
    Texto(ds, "IE", e.IE);
    Texto(ds, "xNome", e.xNome);
    Texto(ds, "xFant", e.xFant);
    Texto(ds, "xLgr", e.enderEmit.xLgr);
    Texto(ds, "Nro", e.enderEmit.nro);
    Texto(ds, "xCpl", e.enderEmit.xCpl);
    Texto(ds, "xBairro", e.enderEmit.xBairro);
    Texto(ds, "CMun", std::to_string(e.enderEmit.cMun));
    // Only the town name is reduced to plain capitals; the street and district keep their accents.
    Texto(ds, "xMun", TextoMaiusculoSemAcento(e.enderEmit.xMun));
    Texto(ds, "UF", e.enderEmit.UF);
    Texto(ds, "CEP", danfe::FormatarCEP(e.enderEmit.CEP));
    Texto(ds, "Fone", danfe::FormatarFone(e.enderEmit.fone));
    Texto(ds, "email", e.enderEmit.email);
    // The site is a setting of the report component and not part of the manifest.
    Texto(ds, "site", Site);
    ds.Post();
  }
  {
    auto& ds = DataSet("Documentos");
    for (int i = 0; i < m.infDoc.infMunDescarga.Count(); ++i) {
      const auto& mun = m.infDoc.infMunDescarga[i];
      // One row per document; each further transport or cargo unit gets its own row.
      auto linhas = [&](const char* tipo, const std::string& chave, const auto& unidades) {
        ds.Append();
        Texto(ds, "Tipo", tipo);
        Inteiro(ds, "cMunDescarga", mun.cMunDescarga);
        Texto(ds, "xMunDescarga", mun.xMunDescarga);
        Texto(ds, "Chave", chave);
        for (int u = 0; u < unidades.Count(); ++u) {
          // The first unit shares the row opened for the document; only later ones close it and
          // open another.
          if (u > 0) {
            ds.Post();
            ds.Append();
          }
          Texto(ds, "idUnidTransp", unidades[u].idUnidTransp);
          for (int c = 0; c < unidades[u].infUnidCarga.Count(); ++c) {
            // The same rule one level down: the first cargo unit stays on the row of its transport
            // unit.
            if (c > 0) {
              ds.Post();
              ds.Append();
            }
            Texto(ds, "idUnidCarga", unidades[u].infUnidCarga[c].idUnidCarga);
          }
        }
        ds.Post();
      };
      // Within each unloading town the rows come grouped by kind: CTe, CT, NFe, NF and then MDF-e.
      for (int k = 0; k < mun.infCTe.Count(); ++k)
        linhas("CTe", dfe::FormatarChaveAcesso(mun.infCTe[k].chCTe), mun.infCTe[k].infUnidTransp);
      for (int k = 0; k < mun.infCT.Count(); ++k) {
        const auto& ct = mun.infCT[k];
        // A paper document has no access key, so its identification is put together as CNPJ,
        // blanks and series-number, such as "1-345" at the end. The CNPJ here is the manifest
        // issuer's.
        linhas("CT", FormatarCNPJouCPF(m.emit.CNPJCPF) + "        " + std::to_string(ct.serie) + "-" + ct.nCT,
               ct.infUnidTransp);
      }
      for (int k = 0; k < mun.infNFe.Count(); ++k)
        linhas("NFe", dfe::FormatarChaveAcesso(mun.infNFe[k].chNFe), mun.infNFe[k].infUnidTransp);
      for (int k = 0; k < mun.infNF.Count(); ++k) {
        const auto& nf = mun.infNF[k];
        // Unlike the CT above, each NF brings the CNPJ to print with it.
        linhas("NF", FormatarCNPJouCPF(nf.CNPJ) + "        " + std::to_string(nf.serie) + "-" + std::to_string(nf.nNF),
               nf.infUnidTransp);
      }
      for (int k = 0; k < mun.infMDFeTransp.Count(); ++k)
        linhas("MDF-e", dfe::FormatarChaveAcesso(mun.infMDFeTransp[k].chMDFe), mun.infMDFeTransp[k].infUnidTransp);
    }
  }
  // Only the dataset of the manifest's own modal receives a row, so the bands bound to the other
  // modals have nothing to show.
  switch (m.Ide.modal) {
    case moRodoviario: {
      auto& ds = DataSet("ModalRodo");
      const auto& r = m.rodo;
      ds.Append();
      // Version 3.00 keeps the registration in the infANTT group, earlier ones directly in the
      // road group.
      const std::string rntrc = v3 ? r.infANTT.RNTRC : r.RNTRC;
      Texto(ds, "RNTRC", rntrc);
      Texto(ds, "CIOT", r.CIOT);
      const auto& vt = r.veicTracao;
      // The plate decides whether there is a towing vehicle: without it the vehicle columns and
      // the drivers are left out.
      if (!Trim(vt.placa).empty()) {
        Texto(ds, "placa", PlacaFormatada(vt.placa) + " / " + vt.UF);
        Texto(ds, "RENAVAM", vt.RENAVAM);
        // An owner without a registration of its own is shown with the manifest's, so the column
        // has an entry for each vehicle.
        Texto(ds, "RNTRCProp", vt.prop.RNTRC.empty() ? rntrc : vt.prop.RNTRC);
        Texto(ds, "CNPJCPFProp", vt.prop.CNPJCPF);
        for (int i = 0; i < vt.condutor.Count(); ++i) {
          // CPF and name grow by one line per driver in the same pass, so line n of one column
          // belongs to line n of the other.
          Acrescentar(ds, "CPF", FormatarCNPJouCPF(vt.condutor[i].CPF) + kCRLF);
          Acrescentar(ds, "xNome", vt.condutor[i].xNome + kCRLF);
        }
      }
      for (int i = 0; i < r.veicReboque.Count(); ++i) {
        const auto& rb = r.veicReboque[i];
        // Each trailer starts with the line break, because the towing vehicle's text ends without
        // one. The four columns each get one line per trailer, even for empty values, which keeps
        // them aligned.
        Acrescentar(ds, "placa", kCRLF + PlacaFormatada(rb.placa) + " / " + rb.UF);
        Acrescentar(ds, "RENAVAM", kCRLF + rb.RENAVAM);
        Acrescentar(ds, "RNTRCProp", kCRLF + (rb.prop.RNTRC.empty() ? rntrc : rb.prop.RNTRC));
        Acrescentar(ds, "CNPJCPFProp", kCRLF + rb.prop.CNPJCPF);
      }
      // Toll vouchers come from one of two places: the road group's own list when it has entries,
      // otherwise the one under infANTT. They are not merged.
      const bool proprio = r.valePed.disp.Count() > 0;
      const auto& disp = proprio ? r.valePed.disp : r.infANTT.valePed.disp;
      for (int i = 0; i < disp.Count(); ++i) {
        Acrescentar(ds, "CNPJForn", FormatarCNPJouCPF(disp[i].CNPJForn) + kCRLF);
        Acrescentar(ds, "CNPJPg", FormatarCNPJouCPF(disp[i].CNPJPg) + kCRLF);
        Acrescentar(ds, "nCompra", disp[i].nCompra + kCRLF);
        // The amount is taken only from the infANTT list; with the other list the column stays
        // empty.
        if (!proprio) Acrescentar(ds, "vValePed", danfe::FormatarNumero(disp[i].vValePed, "#,#0.00") + kCRLF);
      }
      // Number and holder are appended in pairs, so the two columns stay in step line by line.
      for (int i = 0; i < r.infANTT.infCIOT.Count(); ++i) {
        Acrescentar(ds, "infCIOT_CIOT", r.infANTT.infCIOT[i].CIOT + kCRLF);
        Acrescentar(ds, "infCIOT_CNPJCPF", FormatarCNPJouCPF(r.infANTT.infCIOT[i].CNPJCPF) + kCRLF);
      }
      // Written after the loops but still on the same single row, which is closed just below.
      Texto(ds, "codAgPorto", r.codAgPorto);
      ds.Post();
      break;
    }
    case moAereo: {
      auto& ds = DataSet("ModalAereo");
      const auto& a = m.aereo;
      ds.Append();
      Texto(ds, "nac", a.nac);
      Texto(ds, "matr", a.matr);
      Texto(ds, "nVoo", a.nVoo);
      Texto(ds, "cAerEmb", a.cAerEmb);
      Texto(ds, "cAerDes", a.cAerDes);
      DataHora(ds, "dVoo", a.dVoo);
      ds.Post();
      break;
    }
    case moAquaviario: {
      auto& ds = DataSet("ModalAqua");
      const auto& a = m.aquav;
      ds.Append();
      // The CNPJ is formatted for print; the codes after it are copied as they stand.
      Texto(ds, "CNPJAgeNav", FormatarCNPJouCPF(a.CNPJAgeNav));
      Texto(ds, "tpEmb", a.tpEmb);
      Texto(ds, "cEmbar", a.cEmbar);
      Texto(ds, "xEmbar", a.xEmbar);
      Texto(ds, "nViag", a.nViagem);
      Texto(ds, "cPrtEmb", a.cPrtEmb);
      Texto(ds, "cPrtDest", a.cPrtDest);
      ds.Post();
      break;
    }
    case moFerroviario: {
      auto& ds = DataSet("ModalFerrov");
      const auto& f = m.ferrov;
      ds.Append();
      Texto(ds, "xPref", f.xPref);
      DataHora(ds, "dhTrem", f.dhTrem);
      Texto(ds, "xOri", f.xOri);
      Texto(ds, "xDest", f.xDest);
      Inteiro(ds, "qVag", f.qVag);
      ds.Post();
      // The train has one row, while its wagons go to a dataset of their own with one row each.
      auto& vg = DataSet("ModalFerrovVagoes");
      for (int i = 0; i < f.vag.Count(); ++i) {
        vg.Append();
        Texto(vg, "serie", f.vag[i].serie);
        Inteiro(vg, "nVag", f.vag[i].nVag);
        Inteiro(vg, "nSeq", f.vag[i].nSeq);
        Dinheiro(vg, "TU", f.vag[i].TU);
        vg.Post();
      }
      break;
    }
    // A modal outside the four adds no row and raises no error.
    default: break;
  }
  {
    // These lists are copied whatever the modal is; for a manifest that does not use them they are
    // empty and add no rows.
    const auto& a = m.aquav;
    for (int i = 0; i < a.infTermCarreg.Count(); ++i) {
      auto& ds = DataSet("TermCarrega");
      ds.Append();
      Texto(ds, "cTermCarreg", a.infTermCarreg[i].cTermCarreg);
      Texto(ds, "xTermCarreg", a.infTermCarreg[i].xTermCarreg);
      ds.Post();
    }
    for (int i = 0; i < a.infTermDescarreg.Count(); ++i) {
      auto& ds = DataSet("TermDescarrega");
      ds.Append();
      Texto(ds, "cTermDescarreg", a.infTermDescarreg[i].cTermDescarreg);
      Texto(ds, "xTermDescarreg", a.infTermDescarreg[i].xTermDescarreg);
      ds.Post();
    }
    for (int i = 0; i < a.infEmbComb.Count(); ++i) {
      auto& ds = DataSet("EmbarcaComboio");
      ds.Append();
      Texto(ds, "cEmbComb", a.infEmbComb[i].cEmbComb);
      ds.Post();
    }
    // Indexed by the enumerator's value, so the order must follow the enumeration: the value 2
    // prints "3 - Pallet".
    static const char* tiposCarga[] = {"1 - Container", "2 - Carreta", "3 - Pallet", "4 - Outros"};
    for (int i = 0; i < a.infUnidCargaVazia.Count(); ++i) {
      auto& ds = DataSet("InfUnidCargaVazia");
      const int t = static_cast<int>(a.infUnidCargaVazia[i].tpUnidCargaVazia);
      ds.Append();
      Texto(ds, "idUnidCargaVazia", a.infUnidCargaVazia[i].idUnidCargaVazia);
      // A value outside the table prints as an empty text, and the index is never used beyond the
      // array.
      Texto(ds, "tpUnidCargaVazia", t >= 0 && t < 4 ? tiposCarga[t] : "");
      ds.Post();
    }
    static const char* tiposTransp[] = {"1 - Caminhão", "2 - Carreta"};
    for (int i = 0; i < a.infUnidTranspVazia.Count(); ++i) {
      auto& ds = DataSet("InfUnidTranspVazia");
      const int t = static_cast<int>(a.infUnidTranspVazia[i].tpUnidTranspVazia);
      ds.Append();
      Texto(ds, "idUnidTranspVazia", a.infUnidTranspVazia[i].idUnidTranspVazia);
      Texto(ds, "tpUnidTranspVazia", t >= 0 && t < 2 ? tiposTransp[t] : "");
      ds.Post();
    }
  }
  // Insurance, contractors and dangerous goods are read only from version 3.00 on; an older
  // manifest leaves these three datasets empty.
  if (v3) {
    for (int i = 0; i < m.seg.Count(); ++i) {
      const auto& s = m.seg[i];
      auto& ds = DataSet("Seg");
      ds.Append();
      // Both forms are stored: the code for comparisons in the template and the text for printing.
      Inteiro(ds, "infResp_respSeg", Codigo(RspSegMDFeToStr(s.respSeg)));
      Texto(ds, "infResp_respSegStr", RspSegMDFeToStrText(s.respSeg));
      Texto(ds, "infResp_CNPJCPF", FormatarCNPJouCPF(s.CNPJCPF));
      Texto(ds, "infSeg_xSeg", s.xSeg);
      Texto(ds, "infSeg_CNPJ", FormatarCNPJouCPF(s.CNPJ));
      Texto(ds, "nApol", s.nApol);
      std::string aver;
      // The break goes between the endorsement numbers, so the text does not end with an empty
      // line.
      for (int k = 0; k < s.aver.Count(); ++k) aver += (k ? kCRLF : "") + s.aver[k].nAver;
      Texto(ds, "nAver", aver);
      ds.Post();
    }
    for (int i = 0; i < m.rodo.infANTT.infContratante.Count(); ++i) {
      auto& ds = DataSet("Contratantes");
      ds.Append();
      Texto(ds, "CNPJCPF", FormatarCNPJouCPF(m.rodo.infANTT.infContratante[i].CNPJCPF));
      ds.Post();
    }
    for (int i = 0; i < m.infDoc.infMunDescarga.Count(); ++i) {
      const auto& mun = m.infDoc.infMunDescarga[i];
      // One row per dangerous product, each repeating the key of the document it travels under. A
      // document without such products adds no row.
      auto perigosos = [&](const std::string& chave, const auto& peri) {
        for (int k = 0; k < peri.Count(); ++k) {
          auto& ds = DataSet("Peri");
          ds.Append();
          Texto(ds, "Chave", chave);
          Texto(ds, "nONU", peri[k].nONU);
          Texto(ds, "xNomeAE", peri[k].xNomeAE);
          Texto(ds, "xClaRisco", peri[k].xClaRisco);
          Texto(ds, "grEmb", peri[k].grEmb);
          Texto(ds, "qTotProd", peri[k].qTotProd);
          Texto(ds, "qVolTipo", peri[k].qVolTipo);
          ds.Post();
        }
      };
      // The key is passed without formatting, in contrast to the "Documentos" rows: the "Chave"
      // column here is 44 characters wide, the length of the bare key.
      for (int k = 0; k < mun.infCTe.Count(); ++k) perigosos(mun.infCTe[k].chCTe, mun.infCTe[k].peri);
      for (int k = 0; k < mun.infNFe.Count(); ++k) perigosos(mun.infNFe[k].chNFe, mun.infNFe[k].peri);
    }
  }
  // Stored on the report and not in a dataset, so loading the template after this point would lose
  // it.
  report_.setVariable("MUNDESCARGA", platform::report::Value(ExibirMunicipioDescarregamento ? 1 : 0));
}

// Fills "Eventos" from the linked component's request, combining what was sent with the reply to
// it. Without a component the dataset is left empty and the test flag off.
void TOrviMDFeDAMDFEFR::CarregaDadosEventos() {
  auto& ds = DataSet("Eventos");
  // Opened before it is emptied, as this can be called without a binding step having opened it.
  if (!ds.Active()) ds.Open();
  ds.EmptyDataSet();
  // Reset on each load; otherwise one test event would mark later prints as well.
  homologacao_ = false;
  auto* link = OrviMDFe();
  if (!link) return;
  for (const auto& item : link->EventoMDFe.Evento) {
    const TInfEvento& ev = item.InfEvento;
    const TRetInfEvento& ret = item.RetInfEvento;
    const std::string chave = platform::util::OnlyNumbers(ev.chMDFe);
    ds.Append();
    Texto(ds, "DescricaoTipoEvento", TInfEvento::DescricaoTipoEvento(ev.tpEvento));
    // The positions below hold only for a complete key of 44 digits; with another length these
    // columns stay unset and substr is not called out of range.
    if (chave.size() == 44) {
      // Counted from zero, the model is at 20 and 21, the series at 22 to 24 and the number at 25
      // to 33.
      Texto(ds, "Modelo", chave.substr(20, 2));
      Texto(ds, "Serie", chave.substr(22, 3));
      Texto(ds, "Numero", chave.substr(25, 9));
      // The key stores the year before the month, so the parts are swapped: a key starting with
      // "352403" gives "03/24".
      Texto(ds, "MesAno", chave.substr(4, 2) + "/" + chave.substr(2, 2));
    }
    Texto(ds, "Barras", chave);
    Texto(ds, "ChaveAcesso", dfe::FormatarChaveAcesso(chave));
    Inteiro(ds, "cOrgao", ev.cOrgao());
    // One test event is enough to flag the whole report, because HOMOLOGACAO is a single variable
    // for all its rows.
    if (ev.tpAmb == dfe::taHomologacao) homologacao_ = true;
    // An environment other than production prints the notice that the document has no fiscal
    // value.
    Texto(ds, "tpAmb", ev.tpAmb == dfe::taProducao ? "PRODUÇÃO" : "HOMOLOGAÇÃO - SEM VALOR FISCAL");
    DataHora(ds, "dhEvento", ev.dhEvento);
    Texto(ds, "TipoEvento", ev.TipoEvento());
    Texto(ds, "DescEvento", ev.DescEvento());
    Inteiro(ds, "nSeqEvento", ev.nSeqEvento);
    Texto(ds, "versaoEvento", ev.versaoEvento);
    // The status, reason, protocol and date come from the reply; the columns around them come from
    // the request.
    Inteiro(ds, "cStat", ret.cStat);
    Texto(ds, "xMotivo", ret.xMotivo);
    Texto(ds, "nProt", ret.nProt);
    DataHora(ds, "dhRegEvento", ret.dhRegEvento);
    const TDetEvento& d = ev.detEvento;
    // Written only when present, so the column stays unset for events that carry no justification.
    if (!d.xJust.empty()) Texto(ds, "xJust", d.xJust);
    Texto(ds, "xNome", d.xNome);
    if (!d.CPF.empty()) Texto(ds, "CPF", danfe::FormatarCNPJouCPF(d.CPF));
    // This is the protocol named inside the event's details, while "nProt" above is the one the
    // reply gave to the event itself.
    Texto(ds, "nProtEvento", d.nProt);
    DataHora(ds, "dtEnc", d.dtEnc);
    Inteiro(ds, "cUf", d.cUF);
    Inteiro(ds, "cMun", d.cMun);
    ds.Post();
  }
}

}  // namespace fiscal::mdfe
