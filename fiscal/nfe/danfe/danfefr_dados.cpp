// The eighteen datasets of the template prints and how each is filled.
#include "danfefr.h"

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/pcnconversao.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <fstream>
#include <iterator>

namespace fiscal::nfe::danfe {

using platform::db::DataType;
using platform::db::MemDataSet;
using platform::util::Trim;

namespace {

// One column of a dataset: its name, type and declared size. The size matters for text, because
// TextoNoCampo cuts a value to it when the field reports a size above zero. The other types are
// listed with 0.
struct Campo {
  const char* nome;
  DataType tipo;
  int tamanho;
};

// Short aliases keep the field tables below readable as rows of name, type and size.
constexpr DataType S = DataType::String, R = DataType::Float, I = DataType::Integer,
                   DT = DataType::DateTime, BL = DataType::Blob, BO = DataType::Boolean;

// The fixed field lists; "Eventos" and "Inutilizacao" are made at their load.
const std::map<std::string, std::vector<Campo>>& Definicoes() {
  // Built once, on the first call. The keys must match the names in NomesDataSets, since
  // CriarDataSets looks them up with at(), which throws std::out_of_range for a missing one.
  // Amounts in DadosProdutos are mostly text because they are stored already formatted, while
  // those in CalculoImposto stay numeric and leave the formatting to the template.
  static const std::map<std::string, std::vector<Campo>> defs = {
      {"Identificacao",
       {{"Id", S, 44}, {"Versao", R, 0}, {"Chave", S, 60}, {"cUF", S, 2}, {"cNF", S, 9}, {"NatOp", S, 60},
        {"IndPag", S, 1}, {"Mod_", S, 2}, {"Serie", S, 3}, {"NNF", S, 11}, {"DEmi", S, 19}, {"DSaiEnt", S, 10},
        {"TpNF", S, 1}, {"CMunFG", S, 7}, {"TpImp", S, 1}, {"TpEmis", S, 1}, {"CDV", S, 1}, {"TpAmb", S, 1},
        {"FinNFe", S, 1}, {"ProcEmi", S, 1}, {"VerProc", S, 6}, {"HoraSaida", S, 10},
        {"MensagemFiscal", S, 200}, {"URL", S, 1000}, {"xPed", S, 20}}},
      {"Emitente",
       {{"CNPJ", S, 18}, {"XNome", S, 60}, {"XFant", S, 60}, {"XLgr", S, 60}, {"Nro", S, 60}, {"XCpl", S, 60},
        {"XBairro", S, 60}, {"CMun", S, 7}, {"XMun", S, 60}, {"UF", S, 2}, {"CEP", S, 9}, {"CPais", S, 4},
        {"XPais", S, 60}, {"Fone", S, 17}, {"IE", S, 15}, {"IM", S, 15}, {"IEST", S, 15}, {"CRT", S, 1},
        {"DESCR_CST", S, 30}, {"DADOS_ENDERECO", S, 1000}}},
      {"Destinatario",
       {{"CNPJCPF", S, 20}, {"XNome", S, 60}, {"XLgr", S, 60}, {"Nro", S, 60}, {"XCpl", S, 60},
        {"XBairro", S, 60}, {"CMun", S, 7}, {"XMun", S, 60}, {"UF", S, 2}, {"CEP", S, 9}, {"CPais", S, 4},
        {"XPais", S, 60}, {"Fone", S, 17}, {"IE", S, 18}, {"Consumidor", S, 400}}},
      {"DadosProdutos",
       {{"CProd", S, 60}, {"cEAN", S, 60}, {"XProd", S, 120}, {"infAdProd", S, 1000}, {"NCM", S, 9},
        {"EXTIPI", S, 8}, {"genero", S, 8}, {"CFOP", S, 4}, {"UCom", S, 6}, {"QCom", R, 0}, {"VUnCom", R, 0},
        {"VProd", S, 18}, {"cEANTrib", S, 60}, {"UTrib", S, 6}, {"QTrib", R, 0}, {"vUnTrib", R, 0},
        {"vFrete", S, 18}, {"vOutro", S, 18}, {"vSeg", S, 18}, {"vDesc", S, 18}, {"ORIGEM", S, 1},
        {"CST", S, 3}, {"vBC", S, 18}, {"pICMS", S, 18}, {"vICMS", S, 18}, {"vBcST", S, 18}, {"pMVAST", S, 18},
        {"pICMSST", S, 18}, {"vICMSST", S, 18}, {"vIPI", S, 18}, {"pIPI", S, 18}, {"vIPIDevol", S, 18},
        {"VTotTrib", S, 18}, {"ChaveNFe", S, 50}, {"vISSQN", S, 18}, {"vBcISSQN", S, 18},
        {"DescricaoProduto", S, 10000}, {"Unidade", S, 14}, {"Quantidade", S, 50}, {"ValorUnitario", S, 50},
        {"ValorLiquido", S, 18}, {"ValorAcrescimos", S, 18}, {"ValorDescontos", S, 18}, {"xPed", S, 15},
        {"nItemPed", S, 6}}},
      {"CalculoImposto",
       {{"VBC", R, 0}, {"VICMS", R, 0}, {"VBCST", R, 0}, {"VST", R, 0}, {"VProd", R, 0}, {"VFrete", R, 0},
        {"VSeg", R, 0}, {"VDesc", R, 0}, {"vICMSDeson", R, 0}, {"VII", R, 0}, {"VIPI", R, 0}, {"VPIS", R, 0},
        {"VCOFINS", R, 0}, {"VOutro", R, 0}, {"VNF", R, 0}, {"VTotTrib", R, 0}, {"ValorApagar", R, 0},
        {"VTribPerc", R, 0}, {"VTribFonte", S, 100}, {"vTroco", R, 0}, {"vTotPago", R, 0}, {"VFCP", R, 0},
        {"VFCPST", R, 0}, {"VFCPSTRet", R, 0}, {"VIPIDevol", R, 0}}},
      {"Transportador",
       {{"ModFrete", S, 20}, {"CNPJCPF", S, 18}, {"XNome", S, 60}, {"IE", S, 15}, {"XEnder", S, 60},
        {"XMun", S, 60}, {"UF", S, 2}}},
      {"Veiculo", {{"PLACA", S, 8}, {"UF", S, 2}, {"RNTC", S, 20}}},
      {"Volumes",
       {{"QVol", R, 0}, {"Esp", S, 60}, {"Marca", S, 60}, {"NVol", S, 60}, {"PesoL", R, 0}, {"PesoB", R, 0}}},
      {"ISSQN", {{"vSERV", R, 0}, {"vBC", R, 0}, {"vISS", R, 0}, {"vDescIncond", R, 0}, {"vISSRet", R, 0}}},
      {"Fatura",
       {{"iForma", I, 0}, {"Pagamento", S, 20}, {"nFat", S, 60}, {"vOrig", R, 0}, {"vDesc", R, 0},
        {"vLiq", R, 0}}},
      {"LocalRetirada", {}},
      {"LocalEntrega", {}},
      {"InformacoesAdicionais", {{"OBS", S, 6900}, {"LinhasOBS", I, 0}, {"MensagemSEFAZ", S, 200}}},
      {"Pagamento",
       {{"tPag", S, 50}, {"vPag", R, 0}, {"CNPJ", S, 50}, {"tBand", S, 50}, {"cAut", S, 20}, {"vTroco", R, 0}}},
      {"Parametros",
       {{"poscanhoto", S, 1}, {"poscanhotolayout", S, 1}, {"ResumoCanhoto", S, 200}, {"Mensagem0", S, 60},
        {"Imagem", S, 256}, {"LogoCarregado", BL, 0}, {"Sistema", S, 300}, {"Usuario", S, 60}, {"Site", S, 60},
        {"Email", S, 60}, {"Desconto", S, 60}, {"TotalLiquido", S, 60}, {"ChaveAcesso_Descricao", S, 90},
        {"Contingencia_ID", S, 36}, {"Contingencia_Descricao", S, 60}, {"Contingencia_Valor", S, 60},
        {"nProt", S, 30}, {"dhRecbto", DT, 0}, {"ConsultaAutenticidade", S, 300}, {"LinhasPorPagina", I, 0},
        {"LogoExpandido", S, 1}, {"DESCR_CST", S, 30}, {"sDisplayFormat", S, 25}, {"iFormato", I, 0},
        {"Casas_qCom", I, 0}, {"Casas_vUnCom", I, 0}, {"Mask_qCom", S, 30}, {"Mask_vUnCom", S, 30},
        {"QrCodeCarregado", BL, 0}, {"QrCodeLateral", S, 1}, {"ImprimeEm1Linha", S, 1},
        {"ImprimeEmDuasLinhas", S, 1}, {"DescricaoViaEstabelec", S, 30}, {"QtdeItens", I, 0},
        {"ExpandirDadosAdicionaisAuto", S, 1}, {"ImprimeDescAcrescItem", I, 0},
        {"ExibeICMSDesoneradoComoDesconto", BO, 0}}},
      {"Duplicatas", {{"NDup", S, 60}, {"DVenc", S, 10}, {"VDup", R, 0}, {"ChaveNFe", S, 50}}},
  };
  return defs;
}

// One list serves both LocalRetirada and LocalEntrega, so a column added here appears in both.
// Their entries in Definicoes are empty and are not used to build them.
const std::vector<Campo>& CamposLocal() {
  static const std::vector<Campo> c = {
      {"CNPJ", S, 18}, {"XLgr", S, 60}, {"Nro", S, 60}, {"XCpl", S, 60}, {"XBairro", S, 60}, {"CMun", S, 7},
      {"XMun", S, 60}, {"UF", S, 2}, {"XNome", S, 60}, {"CEP", S, 9}, {"CPais", S, 4}, {"XPais", S, 60},
      {"Fone", S, 17}, {"IE", S, 15}};
  return c;
}

// Used when the datasets are created and again at each load of an event. The long texts xJust,
// xCondUso and xCorrecao are declared with size 0 instead of a limit.
const std::vector<Campo>& CamposEventos() {
  static const std::vector<Campo> c = {
      {"DescricaoTipoEvento", S, 150}, {"Modelo", S, 2}, {"Serie", S, 3}, {"Numero", S, 9}, {"MesAno", S, 5},
      {"Barras", S, 44}, {"ChaveAcesso", S, 60}, {"cOrgao", I, 0}, {"tpAmb", S, 100}, {"dhEvento", DT, 0},
      {"TipoEvento", S, 6}, {"DescEvento", S, 100}, {"nSeqEvento", I, 0}, {"versaoEvento", S, 10},
      {"cStat", I, 0}, {"xMotivo", S, 100}, {"nProt", S, 20}, {"dhRegEvento", DT, 0}, {"xJust", S, 0},
      {"xCondUso", S, 0}, {"xCorrecao", S, 0}};
  return c;
}

// Used by CriarDataSets and again by CarregaDadosInutilizacao, so both see the same columns.
// Modelo, Serie and the number range are integers here, whereas CamposEventos keeps Modelo, Serie
// and Numero as text cut from the access key.
const std::vector<Campo>& CamposInutilizacao() {
  static const std::vector<Campo> c = {
      {"ID", S, 44}, {"CNPJ", S, 20}, {"nProt", S, 20}, {"Modelo", I, 0}, {"Serie", I, 0}, {"Ano", I, 0},
      {"nNFIni", I, 0}, {"nNFFin", I, 0}, {"xJust", S, 50}, {"versao", S, 20}, {"TpAmb", S, 32},
      {"verAplic", S, 20}, {"cStat", I, 0}, {"xMotivo", S, 50}, {"cUF", S, 2}, {"dhRecbto", DT, 0}};
  return c;
}

// Replaces the structure of a dataset, not just its rows. The dataset is closed before its
// definitions change, and the old ones are cleared first so that a second call with the same list
// does not add every column twice.
void Definir(MemDataSet& ds, const std::vector<Campo>& campos) {
  ds.Close();
  ds.ClearFieldDefs();
  for (const auto& c : campos) ds.AddFieldDef(c.nome, c.tipo, c.tamanho);
  ds.CreateDataSet();
}

// Closes, recreates empty and leaves the dataset open.
void Recriar(MemDataSet& ds) {
  // The field definitions are left alone, so this works only on a dataset that Definir has already
  // prepared. Emptying it is what keeps a second load from adding to the rows of the previous
  // document.
  ds.Close();
  ds.CreateDataSet();
  ds.EmptyDataSet();
}

// Goes through TextoNoCampo, so each text written with this helper is subject to the size limit of
// its column.
void Texto(MemDataSet& ds, const char* campo, const std::string& valor) { TextoNoCampo(ds, campo, valor); }
void Real(MemDataSet& ds, const char* campo, double v) { ds.FieldByName(campo).SetAsFloat(v); }
// The Currency overload converts to double only at the moment of storing. Sums of money are
// therefore best done before calling it, while the values are still Currency.
void Real(MemDataSet& ds, const char* campo, Currency v) { ds.FieldByName(campo).SetAsFloat(v.ToDouble()); }
void Inteiro(MemDataSet& ds, const char* campo, int v) { ds.FieldByName(campo).SetAsInteger(v); }

// The mask asks for digit grouping and two decimals. It serves percentages such as pICMS and pIPI
// as well as amounts, so those also come out with two decimals.
std::string Dinheiro(double v) { return FormatarNumero(v, ",0.00"); }
std::string Dinheiro(Currency v) { return Dinheiro(v.ToDouble()); }
std::string Hora(platform::sys::TDateTime t) {
  return platform::sys::FormatDateTime(platform::sys::DefaultFormatSettings().LongTimeFormat, t);
}
// A TDateTime counts days, with the time of day as the fraction: 45000.5 is noon and gives true,
// 45000.0 gives false. Midnight therefore can't be told from a date without a time. The tolerance
// of 1e-9 day, under a tenth of a millisecond, keeps rounding noise from passing as a time.
bool TemHora(platform::sys::TDateTime d) { return d - static_cast<long long>(d) > 1e-9; }

// CarregaParametros uses this for the "NFE CANCELADA" message, but spells the same four codes out
// again where it picks the protocol title. A change to the list has to be made in both places, or
// the message and the title will disagree.
bool StatusCancelado(int s) { return s == 101 || s == 135 || s == 151 || s == 155; }
// Drives both the denial message and the protocol title in CarregaParametros, so the two stay in
// step.
bool StatusDenegado(int s) { return s == 110 || s == 301 || s == 302 || s == 303; }

}  // namespace

// Cuts text that is longer than the column instead of letting it through: a name of 70 characters
// written to XNome, declared with 60, keeps its first 60. Nothing reports the loss. The start
// position passed to Copy is 1, not 0.
void TextoNoCampo(MemDataSet& ds, const char* campo, const std::string& valor) {
  auto& f = ds.FieldByName(campo);
  if (f.Size() > 0 && platform::util::Length(valor) > static_cast<size_t>(f.Size()))
    f.SetAsString(platform::util::Copy(valor, 1, f.Size()));
  else
    f.SetAsString(valor);
}

// This list decides which datasets exist, as CriarDataSets walks it. A new name also needs a field
// list, either in Definicoes or through a branch of its own in CriarDataSets.
const std::vector<std::string>& TOrviNFeFRClass::NomesDataSets() {
  static const std::vector<std::string> nomes = {
      "Identificacao", "Emitente",      "Destinatario", "DadosProdutos",         "CalculoImposto", "Transportador",
      "Veiculo",       "Volumes",       "Eventos",      "ISSQN",                 "Fatura",         "LocalRetirada",
      "LocalEntrega",  "InformacoesAdicionais", "Pagamento", "Parametros",       "Duplicatas",     "Inutilizacao"};
  return nomes;
}

// The map keeps ownership and the caller gets a reference. A name that is not in the map makes
// at() throw std::out_of_range, so a misspelt name fails at once instead of creating an empty
// entry.
MemDataSet& TOrviNFeFRClass::DataSet(const std::string& nome) { return *dataSets_.at(nome); }

// Gives each name a new dataset with its columns defined and no rows. If the map already holds
// that name, the old dataset is destroyed by the assignment, so references obtained earlier
// through DataSet() must not be kept across a second call.
void CriarDataSets(std::map<std::string, std::unique_ptr<MemDataSet>>& sets) {
  for (const auto& nome : TOrviNFeFRClass::NomesDataSets()) {
    auto ds = std::make_unique<MemDataSet>();
    // These names have to be picked out before the general case. For the two address datasets
    // Definicoes holds an empty list, and for "Eventos" and "Inutilizacao" it has no entry, so
    // at() would throw.
    if (nome == "LocalRetirada" || nome == "LocalEntrega") Definir(*ds, CamposLocal());
    else if (nome == "Eventos") Definir(*ds, CamposEventos());
    else if (nome == "Inutilizacao") Definir(*ds, CamposInutilizacao());
    else Definir(*ds, Definicoes().at(nome));
    sets[nome] = std::move(ds);
  }
}

// Fills the datasets for printing a note; events and number invalidation have loaders of their
// own. The note in nfe_ must be set, because most of these steps dereference it without a test.
// Each step rebuilds its dataset, so the whole sequence can be run again for the next note.
void TOrviNFeFRClass::CarregaDadosNFe() {
  CarregaParametros();
  // Has to come before CarregaDestinatario, which reads the document model back from the "Mod_"
  // column of this dataset.
  CarregaIdentificacao();
  CarregaEmitente();
  CarregaDestinatario();
  CarregaDadosProdutos();
  CarregaCalculoImposto();
  CarregaTransportador();
  CarregaVeiculo();
  CarregaVolumes();
  CarregaDuplicatas();
  CarregaISSQN();
  CarregaLocalRetirada();
  CarregaLocalEntrega();
  CarregaFatura();
  CarregaPagamento();
  CarregaInformacoesAdicionais();
}

// Writes a single row with the identification of the note. Codes and numbers are stored as text,
// and the dates are formatted here, so the template receives them ready to print.
void TOrviNFeFRClass::CarregaIdentificacao() {
  auto& ds = DataSet("Identificacao");
  Recriar(ds);
  ds.Append();
  const TNFe& n = *nfe_;
  const auto& ide = n.Ide;
  // Dono() can return null. Where it does, the loaders fall back to a default or skip what depends
  // on its options.
  const TOrviNFeDANFEClass* dono = Dono();
  Texto(ds, "Id", ChaveDoId(n.infNFe.ID));
  Real(ds, "Versao", n.infNFe.Versao);
  Texto(ds, "Chave", dfe::FormatarChaveAcesso(ChaveDoId(n.infNFe.ID)));
  Texto(ds, "cUF", std::to_string(ide.cUF));
  Texto(ds, "cNF", std::to_string(ide.cNF));
  Texto(ds, "NatOp", ide.natOp);
  Texto(ds, "IndPag", IndicadorPagamentoToStr(ide.indPag));
  Texto(ds, "Mod_", std::to_string(ide.modelo));
  Texto(ds, "Serie", std::to_string(ide.serie));
  // The plain number is printed only when there is an owner with FormatarNumeroDocumento switched
  // off. With no owner at all the formatted number is used.
  Texto(ds, "NNF", !dono || dono->FormatarNumeroDocumento ? dfe::FormatarNumeroDocumentoFiscal(std::to_string(ide.nNF))
                                                          : std::to_string(ide.nNF));
  // Model 65 shows the time of issue along with the date. The column has 19 characters for this:
  // 10 for a date like 01/02/2024, a space, and 8 for a time like 10:30:00.
  Texto(ds, "DEmi", ide.modelo == 65 ? FormatarDataHora(ide.dEmi) : FormatarData(ide.dEmi));
  // A zero date means none was given. It is stored as empty text, since formatting it would print
  // the calendar's base date.
  Texto(ds, "DSaiEnt", ide.dSaiEnt == 0 ? std::string() : FormatarData(ide.dSaiEnt));
  Texto(ds, "TpNF", TipoNFeToStr(ide.tpNF));
  Texto(ds, "CMunFG", std::to_string(ide.cMunFG));
  Texto(ds, "TpImp", TipoImpressaoToStr(ide.tpImp));
  Texto(ds, "TpEmis", TipoEmissaoToStr(ide.tpEmis));
  Texto(ds, "CDV", std::to_string(ide.cDV));
  Texto(ds, "TpAmb", TipoAmbienteToStr(ide.tpAmb));
  Texto(ds, "FinNFe", FinalidadeNFeToStr(ide.finNFe));
  Texto(ds, "ProcEmi", ProcessoEmissaoToStr(ide.procEmi));
  Texto(ds, "VerProc", ide.verProc);
  // In version 2.00 the departure time comes from its own field, hSaiEnt; in the others it is the
  // fraction of dSaiEnt. There a departure at exactly midnight prints no time, because TemHora
  // takes it as a bare date. The version is a floating value, hence the comparison with a
  // tolerance.
  if (std::abs(n.infNFe.Versao - 2.00) < 1e-9)
    Texto(ds, "HoraSaida", ide.hSaiEnt == 0 ? std::string() : Hora(ide.hSaiEnt));
  else
    Texto(ds, "HoraSaida", TemHora(ide.dSaiEnt) ? Hora(ide.dSaiEnt) : std::string());
  if (ide.modelo == 65) {
    std::string msg;
    // The contingency notice disappears once a protocol is present, even though the emission type
    // stays the same.
    if (ide.tpEmis != teNormal && n.procNFe.nProt.empty()) msg = "EMITIDA EM CONTINGÊNCIA\r\nPendente de autorização";
    if (ide.tpAmb == taHomologacao) msg += "\r\n\r\nEMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL";
    // The test environment text begins with two line breaks to separate it from the contingency
    // notice. When it stands alone, Trim removes them, so the message doesn't start with blank
    // lines.
    Texto(ds, "MensagemFiscal", Trim(msg));
    std::string url = n.infNFeSupl.urlChave;
    // The address carried by the note itself wins. It is worked out from state, environment and
    // version only when the note has none, and stays empty if there is no OrviNFe object to ask.
    if (url.empty() && owner_->OrviNFe())
      url = owner_->OrviNFe()->GetURLConsultaNFCe(ide.cUF, ide.tpAmb, n.infNFe.Versao);
    Texto(ds, "URL", url);
  } else {
    Texto(ds, "MensagemFiscal", "");
    Texto(ds, "URL", "");
    Texto(ds, "xPed", n.compra.xPed);
  }
  ds.Post();
}

// Writes one row for the issuer. The address is stored twice: piece by piece in its own columns,
// and joined into one block in DADOS_ENDERECO.
void TOrviNFeFRClass::CarregaEmitente() {
  auto& ds = DataSet("Emitente");
  Recriar(ds);
  ds.Append();
  const auto& e = nfe_->Emit;
  const auto& end = e.EnderEmit;
  Texto(ds, "CNPJ", FormatarCNPJouCPF(e.CNPJCPF));
  Texto(ds, "XNome", owner_->ManterNomeImpresso(e.xNome, e.xFant));
  Texto(ds, "XFant", e.xFant);
  Texto(ds, "XLgr", end.xLgr);
  Texto(ds, "Nro", end.nro);
  Texto(ds, "XCpl", end.xCpl);
  Texto(ds, "XBairro", end.xBairro);
  Texto(ds, "CMun", std::to_string(end.cMun));
  Texto(ds, "XMun", TextoSimples(end.xMun));
  Texto(ds, "UF", end.UF);
  Texto(ds, "CEP", FormatarCEP(end.CEP));
  Texto(ds, "CPais", std::to_string(end.cPais));
  Texto(ds, "XPais", end.xPais);
  Texto(ds, "Fone", FormatarFone(end.fone));
  Texto(ds, "IE", e.IE);
  Texto(ds, "IM", e.IM);
  Texto(ds, "IEST", e.IEST);
  Texto(ds, "CRT", CRTToStr(e.CRT));
  // This is the column heading for the tax code of the items. It depends on the same CRT that
  // CarregaDadosProdutos passes to ManterCst, so heading and codes follow the same regime.
  Texto(ds, "DESCR_CST", e.CRT == crtSimplesNacional || e.CRT == crtMEI ? "CSOSN / CST" : "CST");
  // Builds a block such as "Rua A, 10, Sala 2 - Centro - Cidade - UF - CEP: ...", then the phone
  // on a second line. Lines are separated by a bare carriage return. The complement, the site and
  // the e-mail are left out together with their separators when empty.
  std::string ender = Trim(end.xLgr) + ", " + Trim(end.nro);
  if (!end.xCpl.empty()) ender += ", " + Trim(end.xCpl);
  ender += " - " + Trim(end.xBairro) + " - " + TextoSimples(end.xMun) + " - " + Trim(end.UF) + " - CEP: " +
           FormatarCEP(end.CEP) + "\r" + " Fone: " + FormatarFone(end.fone);
  if (!Trim(owner_->Site).empty()) ender += "\r" + Trim(owner_->Site);
  if (!Trim(owner_->Email).empty()) ender += "\r" + Trim(owner_->Email);
  Texto(ds, "DADOS_ENDERECO", ender);
  ds.Post();
}

// Writes one row for the recipient. Besides the separate columns it builds Consumidor, a ready
// text block used for model 65 and left empty for the other models.
void TOrviNFeFRClass::CarregaDestinatario() {
  auto& ds = DataSet("Destinatario");
  Recriar(ds);
  ds.Append();
  const auto& d = nfe_->Dest;
  const auto& end = d.EnderDest;
  // A foreign identification takes precedence over CNPJCPF and is stored as it is, without the
  // CNPJ or CPF formatting.
  Texto(ds, "CNPJCPF", !d.idEstrangeiro.empty() ? d.idEstrangeiro : FormatarCNPJouCPF(d.CNPJCPF));
  Texto(ds, "XNome", d.xNome);
  Texto(ds, "XLgr", end.xLgr);
  Texto(ds, "Nro", end.nro);
  Texto(ds, "XCpl", end.xCpl);
  Texto(ds, "XBairro", end.xBairro);
  Texto(ds, "CMun", std::to_string(end.cMun));
  Texto(ds, "XMun", TextoSimples(end.xMun));
  Texto(ds, "UF", end.UF);
  Texto(ds, "CEP", FormatarCEP(end.CEP));
  Texto(ds, "CPais", std::to_string(end.cPais));
  Texto(ds, "XPais", end.xPais);
  Texto(ds, "Fone", FormatarFone(end.fone));
  Texto(ds, "IE", d.IE);
  std::string consumidor;
  // The model is read from the current row of Identificacao, not from nfe_. If
  // CarregaIdentificacao has not run for this same note, the test sees the model of an earlier one
  // or none at all.
  if (DataSet("Identificacao").FieldByName("Mod_").AsString() == "65") {
    // The order of the tests matters: a foreign buyer may have no CNPJCPF and must not be reported
    // as unidentified. The choice of label counts raw characters, so CNPJCPF is expected as bare
    // digits: 11 give "CONSUMIDOR CPF: ", any other length gives "CONSUMIDOR CNPJ: ".
    if (!d.idEstrangeiro.empty()) consumidor = "ESTRANGEIRO: " + d.idEstrangeiro + " " + d.xNome;
    else if (d.CNPJCPF.empty()) consumidor = "CONSUMIDOR NÃO IDENTIFICADO";
    else
      consumidor = std::string(d.CNPJCPF.size() == 11 ? "CONSUMIDOR CPF: " : "CONSUMIDOR CNPJ: ") +
                   FormatarCNPJouCPF(d.CNPJCPF) + " " + d.xNome;
    // Each address line is added only when its main part is not blank, so an unidentified consumer
    // without an address gets a single line. The number depends on the street, and the city and
    // state depend on the district.
    if (!Trim(end.xLgr).empty()) consumidor += "\r" + Trim(end.xLgr) + ", " + Trim(end.nro);
    if (!Trim(end.xCpl).empty()) consumidor += "\r" + Trim(end.xCpl);
    if (!Trim(end.xBairro).empty())
      consumidor += "\r" + Trim(end.xBairro) + " - " + Trim(end.xMun) + "/" + Trim(end.UF);
  }
  Texto(ds, "Consumidor", consumidor);
  ds.Post();
}

namespace {
// A template so that the pickup and the delivery group can share the code; it relies only on both
// having members of the same names.
template <class L>
void CarregaLocal(MemDataSet& ds, const L& l) {
  Recriar(ds);
  // The street decides whether the address exists. Without it the dataset stays open with no rows,
  // which lets a template tell "no separate address" from a row of empty fields.
  if (l.xLgr.empty()) return;
  ds.Append();
  Texto(ds, "CNPJ", FormatarCNPJouCPF(l.CNPJCPF));
  Texto(ds, "XLgr", l.xLgr);
  Texto(ds, "Nro", l.nro);
  Texto(ds, "XCpl", l.xCpl);
  Texto(ds, "XBairro", l.xBairro);
  Texto(ds, "CMun", std::to_string(l.cMun));
  Texto(ds, "XMun", TextoSimples(l.xMun));
  Texto(ds, "UF", l.UF);
  Texto(ds, "XNome", l.xNome);
  Texto(ds, "CEP", FormatarCEP(l.CEP));
  Texto(ds, "XPais", l.xPais);
  Texto(ds, "Fone", FormatarFone(l.fone));
  Texto(ds, "IE", l.IE);
  ds.Post();
}
}  // namespace

void TOrviNFeFRClass::CarregaLocalRetirada() { CarregaLocal(DataSet("LocalRetirada"), nfe_->Retirada); }
void TOrviNFeFRClass::CarregaLocalEntrega() { CarregaLocal(DataSet("LocalEntrega"), nfe_->Entrega); }

// Copies the note's totals into one row as numbers. A few columns are conditional and get no value
// when their option is off.
void TOrviNFeFRClass::CarregaCalculoImposto() {
  auto& ds = DataSet("CalculoImposto");
  Recriar(ds);
  ds.Append();
  const auto& t = nfe_->Total.ICMSTot;
  Real(ds, "VBC", t.vBC);
  Real(ds, "VICMS", t.vICMS);
  Real(ds, "VBCST", t.vBCST);
  Real(ds, "VST", t.vST);
  Real(ds, "VProd", t.vProd);
  Real(ds, "VFrete", t.vFrete);
  Real(ds, "VSeg", t.vSeg);
  Real(ds, "VDesc", t.vDesc);
  Real(ds, "vICMSDeson", t.vICMSDeson);
  Real(ds, "VII", t.vII);
  Real(ds, "VIPI", t.vIPI);
  Real(ds, "VPIS", t.vPIS);
  Real(ds, "VCOFINS", t.vCOFINS);
  Real(ds, "VOutro", t.vOutro);
  Real(ds, "VNF", t.vNF);
  Real(ds, "VFCP", t.vFCP);
  Real(ds, "VFCPST", t.vFCPST);
  Real(ds, "VFCPSTRet", t.vFCPSTRet);
  Real(ds, "VIPIDevol", t.vIPIDevol);
  // The total of taxes is written for model 65 whatever the option says; other models need
  // ImprimeTributos set to trbNormal.
  if (owner_->ImprimeTributos == trbNormal || nfe_->Ide.modelo == 65) Real(ds, "VTotTrib", t.vTotTrib);
  Real(ds, "ValorApagar", t.vNF);
  // The percentage is calculated by the owner from taxes, products and note total, so without an
  // owner the column gets no value.
  if (const auto* dono = Dono())
    Real(ds, "VTribPerc", dono->ManterVTribPerc(t.vTotTrib.ToDouble(), t.vProd.ToDouble(), t.vNF.ToDouble()));
  // The wrapping text takes 9 of the 100 characters of the column, which leaves 91 for the source
  // before it is cut.
  if (!owner_->FonteTributos.empty()) Texto(ds, "VTribFonte", "(Fonte: " + owner_->FonteTributos + ")");
  Real(ds, "vTroco", nfe_->pag.vTroco);
  // The amount handed over is derived, not summed from the payments: a note of 95.00 with change
  // of 5.00 gives 100.00. The addition is done in Currency and converted afterwards, which avoids
  // binary rounding in the sum.
  Real(ds, "vTotPago", (nfe_->pag.vTroco + t.vNF).ToDouble());
  ds.Post();
}

void TOrviNFeFRClass::CarregaISSQN() {
  auto& ds = DataSet("ISSQN");
  Recriar(ds);
  // The row is added even when the note has no service totals; the columns then simply hold the
  // values found in ISSQNtot.
  ds.Append();
  const auto& t = nfe_->Total.ISSQNtot;
  Real(ds, "vSERV", t.vServ);
  Real(ds, "vBC", t.vBC);
  Real(ds, "vISS", t.vISS);
  Real(ds, "vDescIncond", t.vDescIncond);
  Real(ds, "vISSRet", t.vISSRet);
  ds.Post();
}

void TOrviNFeFRClass::CarregaTransportador() {
  auto& ds = DataSet("Transportador");
  Recriar(ds);
  ds.Append();
  const auto& t = nfe_->Transp;
  bool ok = false;
  TpcnVersaoDF versao = DblToVersaoDF(ok, nfe_->infNFe.Versao);
  // The description of the freight mode depends on the layout version. A version number that can't
  // be converted is treated as 4.00, so there is still a text to print.
  if (!ok) versao = ve400;
  Texto(ds, "ModFrete", ModalidadeFreteToDesStr(t.modFrete, versao));
  Texto(ds, "CNPJCPF", FormatarCNPJouCPF(t.Transporta.CNPJCPF));
  Texto(ds, "XNome", t.Transporta.xNome);
  Texto(ds, "IE", t.Transporta.IE);
  Texto(ds, "XEnder", t.Transporta.xEnder);
  Texto(ds, "XMun", TextoSimples(t.Transporta.xMun));
  Texto(ds, "UF", t.Transporta.UF);
  ds.Post();
}

// Adds its row without testing for content, so a note with no vehicle still yields one row with
// empty texts. This differs from the pickup and delivery addresses, which yield none.
void TOrviNFeFRClass::CarregaVeiculo() {
  auto& ds = DataSet("Veiculo");
  Recriar(ds);
  ds.Append();
  const auto& v = nfe_->Transp.veicTransp;
  Texto(ds, "PLACA", v.placa);
  Texto(ds, "UF", v.UF);
  Texto(ds, "RNTC", v.RNTC);
  ds.Post();
}

void TOrviNFeFRClass::CarregaVolumes() {
  auto& ds = DataSet("Volumes");
  Recriar(ds);
  // One row per volume group, in the order of the note. A note without volumes leaves the dataset
  // open and empty.
  for (const auto& v : nfe_->Transp.Vol) {
    ds.Append();
    Real(ds, "QVol", static_cast<double>(v.qVol));
    Texto(ds, "Esp", v.esp);
    Texto(ds, "Marca", v.marca);
    Texto(ds, "NVol", v.nVol);
    Real(ds, "PesoL", v.pesoL);
    Real(ds, "PesoB", v.pesoB);
    ds.Post();
  }
}

// Leaves the dataset empty unless there is an owner with ExibeCampoFatura on. Otherwise it adds at
// most one row, with the form of payment and, when an invoice number exists, its amounts.
void TOrviNFeFRClass::CarregaFatura() {
  auto& ds = DataSet("Fatura");
  Recriar(ds);
  const auto* dono = Dono();
  if (!dono || !dono->ExibeCampoFatura) return;
  const auto& ide = nfe_->Ide;
  const auto& f = nfe_->Cobr.Fat;
  const bool v4 = !VersaoAte(nfe_->infNFe.Versao, 4.00);
  // With no invoice number, a row is still added when v4 is false and indPag is something other
  // than ipOutras. For example, ipVista then gives a row with "PAGAMENTO À VISTA" and no number or
  // amounts.
  if (f.nFat.empty() && (v4 || ide.indPag == ipOutras)) return;
  ds.Append();
  Inteiro(ds, "iForma", static_cast<int>(ide.indPag));
  if (v4) Texto(ds, "Pagamento", "DADOS DA FATURA");
  else if (ide.indPag == ipVista) Texto(ds, "Pagamento", "PAGAMENTO À VISTA");
  else if (ide.indPag == ipPrazo) Texto(ds, "Pagamento", "PAGAMENTO A PRAZO");
  else if (ide.indPag == ipOutras) Texto(ds, "Pagamento", "OUTROS");
  if (!f.nFat.empty()) {
    Texto(ds, "nFat", f.nFat);
    Real(ds, "vOrig", f.vOrig);
    Real(ds, "vDesc", f.vDesc);
    Real(ds, "vLiq", f.vLiq);
  }
  ds.Post();
}

// One row per instalment, provided there is an owner with ExibeCampoDuplicata on; otherwise the
// dataset stays empty.
void TOrviNFeFRClass::CarregaDuplicatas() {
  auto& ds = DataSet("Duplicatas");
  Recriar(ds);
  const auto* dono = Dono();
  if (!dono || !dono->ExibeCampoDuplicata) return;
  for (const auto& d : nfe_->Cobr.Dup) {
    ds.Append();
    Texto(ds, "NDup", d.nDup);
    Texto(ds, "DVenc", FormatarData(d.dVenc));
    Real(ds, "VDup", d.vDup);
    // The note's ID goes in exactly as stored, without ChaveDoId. CarregaDadosProdutos writes the
    // same value to its own ChaveNFe, so the rows of both datasets can be matched by it.
    Texto(ds, "ChaveNFe", nfe_->infNFe.ID);
    ds.Post();
  }
}

void TOrviNFeFRClass::CarregaPagamento() {
  auto& ds = DataSet("Pagamento");
  Recriar(ds);
  const auto* dono = Dono();
  // The display option is consulted only when DonoFR() returns an object. Then the rows are loaded
  // only for eipQuadro; when it returns null they are loaded regardless of the option.
  if (DonoFR() && (!dono || dono->ExibeCampoDePagamento != eipQuadro)) return;
  for (const auto& p : nfe_->pag) {
    ds.Append();
    Texto(ds, "tPag", DescricaoPagamento(p.tPag, p.xPag));
    Real(ds, "vPag", p.vPag);
    std::string cnpj = platform::util::OnlyNumbers(p.CNPJ);
    // Pads with leading zeros to the 14 digits of a CNPJ before formatting, so that a number whose
    // leading zeros were lost is not mistaken for something shorter: "12345" becomes
    // "00000000012345". An empty value becomes fourteen zeros.
    if (cnpj.size() < 14) cnpj.insert(0, 14 - cnpj.size(), '0');
    Texto(ds, "CNPJ", FormatarCNPJouCPF(cnpj));
    Texto(ds, "tBand", BandeiraCartaoToDescStr(p.tBand));
    Texto(ds, "cAut", p.cAut);
    ds.Post();
  }
  // Change is shown as an extra row after the payments, and only when it is above zero. Anything
  // that adds up vPag over the rows will include it.
  if (nfe_->pag.vTroco.ToDouble() > 0) {
    ds.Append();
    Texto(ds, "tPag", "Troco R$");
    Real(ds, "vPag", nfe_->pag.vTroco);
    ds.Post();
  }
}

// Writes one row per item of the note. The owner's helpers decide how codes, descriptions,
// discounts and quantities appear, so changes in those rules belong there and not in this loop.
void TOrviNFeFRClass::CarregaDadosProdutos() {
  auto& par = DataSet("Parametros");
  // Lets this loader be called on its own: Parametros is filled first if it is not open yet, then
  // placed on its first row.
  if (!par.Active()) CarregaParametros();
  par.First();
  auto& ds = DataSet("DadosProdutos");
  Recriar(ds);
  const TNFe& n = *nfe_;
  const auto* dono = Dono();
  // Runs by index because several helpers, such as ManterinfAdProd and CalcularValorLiquidoItem,
  // take the note and the item's position instead of the item.
  for (int i = 0; i < n.Det.Count(); ++i) {
    const auto& d = n.Det[i];
    const auto& p = d.Prod;
    const auto& icms = d.Imposto.ICMS;
    ds.Append();
    Texto(ds, "CProd", owner_->ManterCodigo(p.cEAN, p.cProd));
    Texto(ds, "cEAN", p.cEAN);
    // The configured line break marker inside a description is turned into a real carriage return
    // here, before the text is cut to the 120 characters of the column.
    Texto(ds, "XProd", Trocar(p.xProd, owner_->CaractereQuebraDeLinha(), "\r"));
    Texto(ds, "infAdProd", owner_->ManterinfAdProd(n, i));
    Texto(ds, "NCM", p.NCM);
    Texto(ds, "EXTIPI", p.EXTIPI);
    Texto(ds, "genero", "");
    Texto(ds, "CFOP", p.CFOP);
    Texto(ds, "UCom", p.uCom);
    Real(ds, "QCom", p.qCom);
    Real(ds, "VUnCom", p.vUnCom);
    // The discount is passed along because the owner may take it into account in the printed
    // product value. The value is stored as text and can't be summed by the template without
    // converting it back.
    Texto(ds, "VProd", Dinheiro(owner_->ManterVprod(p.vProd.ToDouble(), p.vDesc.ToDouble())));
    Texto(ds, "cEANTrib", p.cEANTrib);
    Texto(ds, "UTrib", p.uTrib);
    Real(ds, "QTrib", p.qTrib);
    Real(ds, "vUnTrib", p.vUnTrib);
    Texto(ds, "vFrete", Dinheiro(p.vFrete));
    Texto(ds, "vOutro", Dinheiro(p.vOutro));
    Texto(ds, "vSeg", Dinheiro(p.vSeg));
    // An owner gets the unit price and the quantity as well as the discount, so it can express the
    // discount in another way. Without one the plain amount is printed.
    Texto(ds, "vDesc", Dinheiro(dono ? dono->ManterVDesc(p.vDesc.ToDouble(), p.vUnCom, p.qCom.ToDouble())
                                     : p.vDesc.ToDouble()));
    Texto(ds, "ORIGEM", OrigemMercadoriaToStr(icms.orig));
    Texto(ds, "CST", owner_->ManterCst(n.Emit.CRT, icms.CSOSN, icms.CST));
    Texto(ds, "vBC", Dinheiro(icms.vBC));
    Texto(ds, "pICMS", Dinheiro(icms.pICMS));
    Texto(ds, "vICMS", Dinheiro(icms.vICMS));
    Texto(ds, "vBcST", Dinheiro(icms.vBCST));
    Texto(ds, "pMVAST", Dinheiro(icms.pMVAST));
    Texto(ds, "pICMSST", Dinheiro(icms.pICMSST));
    Texto(ds, "vICMSST", Dinheiro(icms.vICMSST));
    Texto(ds, "vIPI", Dinheiro(d.Imposto.IPI.vIPI));
    Texto(ds, "pIPI", Dinheiro(d.Imposto.IPI.pIPI));
    Texto(ds, "vIPIDevol", Dinheiro(d.vIPIDevol));
    Texto(ds, "VTotTrib", Dinheiro(owner_->ManterdvTotTrib(d.Imposto.vTotTrib.ToDouble())));
    Texto(ds, "ChaveNFe", n.infNFe.ID);
    Texto(ds, "vISSQN", Dinheiro(d.Imposto.ISSQN.vISSQN));
    Texto(ds, "vBcISSQN", Dinheiro(d.Imposto.ISSQN.vBC));
    Texto(ds, "DescricaoProduto", owner_->ManterXProd(n, i));
    // Chooses which unit, quantity and price the item line shows. Without an owner the commercial
    // ones are used. Printing both sets requires iuComercialETributavel and two different unit
    // texts: with "CX" and "UN" both appear, with "UN" and "UN" the last branch prints the
    // commercial values alone.
    const TImprimirUnidQtdeValor modo = dono ? dono->ImprimeValor : iuComercial;
    if (modo == iuTributavel) {
      Texto(ds, "Unidade", p.uTrib);
      Texto(ds, "Quantidade", owner_->FormatarQuantidade(p.qTrib.ToDouble()));
      Texto(ds, "ValorUnitario", owner_->FormatarValorUnitario(p.vUnTrib));
    } else if (modo == iuComercialETributavel && p.uCom != p.uTrib) {
      Texto(ds, "Unidade", owner_->ManterUnidades(p.uCom, p.uTrib));
      Texto(ds, "Quantidade", owner_->ManterQuantidades(p.qCom.ToDouble(), p.qTrib.ToDouble()));
      Texto(ds, "ValorUnitario", owner_->ManterValoresUnitarios(p.vUnCom, p.vUnTrib));
    } else {
      Texto(ds, "Unidade", p.uCom);
      Texto(ds, "Quantidade", owner_->FormatarQuantidade(p.qCom.ToDouble()));
      Texto(ds, "ValorUnitario", owner_->FormatarValorUnitario(p.vUnCom));
    }
    Texto(ds, "ValorLiquido", Dinheiro(owner_->CalcularValorLiquidoItem(n, i)));
    // Other expenses, freight and insurance are shown as one surcharge: 2.00 + 10.00 + 1.50 gives
    // 13.50. The sum is made in Currency before the conversion to double.
    Texto(ds, "ValorAcrescimos", Dinheiro((p.vOutro + p.vFrete + p.vSeg).ToDouble()));
    Texto(ds, "ValorDescontos", Dinheiro(owner_->CalcularValorDescontoItem(n, i)));
    Texto(ds, "xPed", p.xPed);
    Texto(ds, "nItemPed", p.nItemPed);
    ds.Post();
  }
}

// Default text for every print that goes through CarregaParametros; the security form
// contingencies blank it afterwards. The carriage return splits it into two lines.
inline constexpr const char* kConsultaAutenticidade =
    "Consulta de autenticidade no portal nacional da NF-e\rwww.nfe.fazenda.gov.br/portal ou no site da Sefaz "
    "autorizadora";

// Fills the single row of print settings: titles, status messages, protocol data, number formats
// and logo. Unlike the other loaders of the note it accepts a null nfe_, because
// CarregaDadosInutilizacao also calls it. The part that depends on a note is then skipped.
void TOrviNFeFRClass::CarregaParametros() {
  auto& ds = DataSet("Parametros");
  Recriar(ds);
  ds.Append();
  const auto* dono = Dono();
  Texto(ds, "ConsultaAutenticidade", kConsultaAutenticidade);
  ds.FieldByName("ExibeICMSDesoneradoComoDesconto").SetAsBoolean(owner_->ExibeICMSDesoneradoComoDesconto);
  if (dono) {
    // The options are stored as their ordinal number in a column of one character, so only the
    // values 0 to 9 fit. Reordering these enumerations would change what the templates read.
    Texto(ds, "poscanhoto", std::to_string(static_cast<int>(dono->PosCanhoto)));
    Texto(ds, "poscanhotolayout", std::to_string(static_cast<int>(dono->PosCanhotoLayout)));
  }
  std::string mensagem;
  // Adds a line to the message, putting a break between lines but none before the first. A
  // cancelled note in the test environment gives "SEM VALOR FISCAL", a break, and "NFE CANCELADA".
  auto junta = [&](const std::string& t) { mensagem = Trim(mensagem.empty() ? t : mensagem + "\r\n" + t); };
  if (nfe_ && !nfe_->infNFe.ID.empty()) {
    const TNFe& n = *nfe_;
    const int status = n.procNFe.cStat;
    // A text set by the owner replaces the summary completely; the one built from issue date,
    // recipient and total is only the fallback.
    if (dono && dono->ExibeResumoCanhoto)
      Texto(ds, "ResumoCanhoto", !dono->TextoResumoCanhoto.empty()
                                     ? dono->TextoResumoCanhoto
                                     : "Emissão: " + FormatarData(n.Ide.dEmi) + "  Dest/Reme: " + n.Dest.xNome +
                                           "  Valor Total: " + Dinheiro(n.Total.ICMSTot.vNF));
    if (n.Ide.tpAmb == taHomologacao) junta("SEM VALOR FISCAL");
    // The Cancelada flag is enough by itself, so a note can be printed as cancelled before its own
    // status says so.
    if (StatusCancelado(status) || owner_->Cancelada) junta("NFE CANCELADA");
    if (StatusDenegado(status)) junta("NFe DENEGADA pelo Fisco");
    // Either source of a protocol suppresses the warning: the one set on the owner or the one
    // stored in the note.
    if (owner_->Protocolo.empty() && n.procNFe.nProt.empty()) junta("Sem Autorização de Uso da SEFAZ");
    if (n.Ide.tpImp == tiSimplificado) junta("EMISSÃO NORMAL");

    // Protocol number and receipt time joined for display, shared by three branches below. A zero
    // date is left out instead of being printed as the calendar's base date.
    const std::string recebido =
        n.procNFe.nProt + " " + (n.procNFe.dhRecbto == 0 ? std::string() : FormatarDataHora(n.procNFe.dhRecbto));
    switch (n.Ide.tpEmis) {
      case teContingencia:
      case teFSDA: {
        // These two types print a second key with the contingency data. It is generated by the
        // OrviNFe object when there is one, and by the local function otherwise. The plain key
        // goes to Contingencia_ID and the formatted one to Contingencia_Valor.
        const std::string chave = owner_->OrviNFe() ? owner_->OrviNFe()->GerarChaveContingencia(n)
                                                    : ChaveContingenciaNFe(n);
        Texto(ds, "ChaveAcesso_Descricao", "CHAVE DE ACESSO");
        Texto(ds, "Contingencia_ID", chave);
        Texto(ds, "Contingencia_Descricao", "DADOS DA NF-E");
        Texto(ds, "Contingencia_Valor", dfe::FormatarChaveAcesso(chave));
        // Overwrites the default set at the top of the method, so this has to stay after it.
        Texto(ds, "ConsultaAutenticidade", "");
        break;
      }
      case teDPEC:
        // Once the note has its own protocol, that is shown as the authorization. Until then the
        // field is titled as the EPEC registration and takes the owner's Protocolo, if any.
        if (!n.procNFe.nProt.empty()) {
          Texto(ds, "Contingencia_Descricao", "PROTOCOLO DE AUTORIZAÇÃO DE USO");
          Texto(ds, "Contingencia_Valor", recebido);
        } else {
          Texto(ds, "Contingencia_Descricao", "NÚMERO DE REGISTRO DO EPEC");
          if (!owner_->Protocolo.empty()) Texto(ds, "Contingencia_Valor", owner_->Protocolo);
        }
        break;
      case teOffLine:
        Texto(ds, "Contingencia_Valor", recebido);
        Texto(ds, "nProt", n.procNFe.nProt);
        ds.FieldByName("dhRecbto").SetAsDateTime(n.procNFe.dhRecbto);
        break;
      default: {
        Texto(ds, "ChaveAcesso_Descricao", "CHAVE DE ACESSO");
        Texto(ds, "Contingencia_ID", "");
        // 135 is a cancellation as the status messages above say.
        if (owner_->Cancelada || status == 101 || status == 135 || status == 151 || status == 155)
          Texto(ds, "Contingencia_Descricao", "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO");
        else if (StatusDenegado(status))
          Texto(ds, "Contingencia_Descricao", "PROTOCOLO DE DENEGAÇÃO DE USO");
        else
          Texto(ds, "Contingencia_Descricao", "PROTOCOLO DE AUTORIZAÇÃO DE USO");
        // A protocol set on the owner wins over the one in the note; the final branch states that
        // there is no authorization.
        if (!owner_->Protocolo.empty()) {
          Texto(ds, "Contingencia_Valor", owner_->Protocolo);
          // The owner's text is expected as number, hyphen, date and time. "123 - 01/02/2024
          // 10:00:00" is split at the first hyphen into nProt "123" and the receipt time. With no
          // hyphen the whole text is the number and the time is 0.
          const size_t traco = owner_->Protocolo.find('-');
          if (traco != std::string::npos) {
            Texto(ds, "nProt", Trim(owner_->Protocolo.substr(0, traco)));
            platform::sys::TDateTime quando = 0;
            // Text that can't be read as a date gives 0 instead of an exception, so a badly typed
            // protocol doesn't stop the print.
            if (!platform::sys::TryStrToDateTime(Trim(owner_->Protocolo.substr(traco + 1)), quando)) quando = 0;
            ds.FieldByName("dhRecbto").SetAsDateTime(quando);
          } else {
            Texto(ds, "nProt", Trim(owner_->Protocolo));
            ds.FieldByName("dhRecbto").SetAsDateTime(0);
          }
        } else if (!n.procNFe.nProt.empty()) {
          Texto(ds, "Contingencia_Valor", recebido);
          Texto(ds, "nProt", n.procNFe.nProt);
          ds.FieldByName("dhRecbto").SetAsDateTime(n.procNFe.dhRecbto);
        } else {
          Texto(ds, "Contingencia_Valor", "NFe sem Autorização de Uso da SEFAZ");
        }
      }
    }
    Inteiro(ds, "QtdeItens", n.Det.Count());
  }
  // The status lines come before the watermark text, and the column holds 60 characters, so it is
  // the watermark that gets cut first. "SEM VALOR FISCAL" and "NFE CANCELADA" with their breaks
  // take 33, leaving 27 for it.
  if (!mensagem.empty()) mensagem += "\n\r";
  if (const auto* fr = DonoFR()) mensagem += fr->MarcaDaguaMSG;
  Texto(ds, "Mensagem0", mensagem);
  Texto(ds, "Sistema", owner_->Sistema.empty() ? std::string(kSistemaPadrao) : owner_->Sistema);
  // The separator is part of the value, so an absent user leaves no stray dash in the print.
  Texto(ds, "Usuario", owner_->Usuario.empty() ? std::string() : " - " + owner_->Usuario);
  Texto(ds, "Site", owner_->Site);
  Texto(ds, "Email", owner_->Email);
  Texto(ds, "Desconto", dono && dono->ImprimeDescPorPercentual ? "%" : "VALOR");
  Texto(ds, "TotalLiquido", owner_->ImprimeTotalLiquido ? "LÍQUIDO" : "TOTAL");
  Inteiro(ds, "LinhasPorPagina", 0);
  // Flags in this row don't share one convention: this one is "1" or "0", while
  // ExpandirDadosAdicionaisAuto is "S" or "N". Templates must compare with the matching letters or
  // digits.
  Texto(ds, "LogoExpandido", owner_->ExpandeLogoMarca ? "1" : "0");
  // This is a pattern for building a mask, stored unexpanded. Given a precision of 2 and the value
  // 0 it yields ",0.00"; with a precision of 4 it yields ",0.0000". The number of decimals comes
  // from Casas_qCom and Casas_vUnCom.
  Texto(ds, "sDisplayFormat", ",0.%.*d");
  Inteiro(ds, "iFormato", static_cast<int>(owner_->CasasDecimais.Formato));
  Inteiro(ds, "Casas_qCom", owner_->CasasDecimais.qCom());
  Inteiro(ds, "Casas_vUnCom", owner_->CasasDecimais.vUnCom());
  Texto(ds, "Mask_qCom", owner_->CasasDecimais.MaskqCom);
  Texto(ds, "Mask_vUnCom", owner_->CasasDecimais.MaskvUnCom);
  if (dono) {
    Texto(ds, "ExpandirDadosAdicionaisAuto", dono->ExpandirDadosAdicionaisAuto ? "S" : "N");
    Inteiro(ds, "ImprimeDescAcrescItem", static_cast<int>(dono->ImprimeDescAcrescItem));
  }
  if (!owner_->Logo.empty()) {
    // The logo text is stored whole or not at all. Left to Texto, anything over 256 characters
    // would be cut and no longer name the same image. The bytes are loaded separately, so
    // LogoCarregado can be filled even when Imagem is empty.
    Texto(ds, "Imagem", owner_->Logo.size() <= 256 ? owner_->Logo : std::string());
    const auto bytes = owner_->LogoBytes();
    if (!bytes.empty())
      ds.FieldByName("LogoCarregado").SetValue(platform::db::Value::Blob(std::string(bytes.begin(), bytes.end())));
  }
  ds.Post();
}

// Gathers the additional information into a single text and normalizes its line breaks. One row is
// written even if there is nothing to say.
void TOrviNFeFRClass::CarregaInformacoesAdicionais() {
  auto& ds = DataSet("InformacoesAdicionais");
  Recriar(ds);
  ds.Append();
  const TNFe& n = *nfe_;
  std::string t;
  if (const auto* dono = Dono()) {
    // For the two SVC contingencies the notice must open the text, so it is assigned before the
    // other parts are appended. It carries bold tags that the template has to interpret.
    if (n.Ide.tpEmis == teSVCAN || n.Ide.tpEmis == teSVCRS) {
      t = "<b>CONTINGÊNCIA " + std::string(n.Ide.tpEmis == teSVCAN ? "SVC-AN" : "SVC-RS") +
          " Entrada em contingência em: " + platform::sys::DateTimeToStr(n.Ide.dhCont) +
          " com justificativa: " + n.Ide.xJust + ".</b>\r\n";
    }
    // The order of these calls is the order on paper. Nothing is inserted between the parts, so
    // each one has to bring its own trailing break when it needs one.
    t += dono->ManterDocreferenciados(n) + dono->ManterPagamentos(n) + dono->ManterSuframa(n) +
         dono->ManterInfAdFisco(n) + dono->ManterObsFisco(n) + dono->ManterProcreferenciado(n) +
         dono->ManterInfContr(n) + dono->ManterInfCompl(n) + dono->ManterContingencia(n);
  } else {
    // Without an owner only the parts available on owner_ are used; the SVC notice, referenced
    // documents and payments do not appear.
    t = owner_->ManterInfAdFisco(n) + owner_->ManterObsFisco(n) + owner_->ManterProcreferenciado(n) +
        owner_->ManterInfContr(n) + owner_->ManterInfCompl(n);
  }
  if (!Trim(t).empty()) {
    // The markers become real breaks before the loop below, so that it handles them like any other
    // line end.
    t = Trocar(t, owner_->CaractereQuebraDeLinha(), "\r\n");
    std::string obs, linha;
    for (size_t i = 0; i < t.size(); ++i) {
      // Accepts CR, LF and the CR LF pair as line ends and writes each as CR LF. The pair is
      // consumed together, otherwise it would count as two: "a", CR LF, "b", LF, "c" comes out as
      // three lines with no blank one between them.
      if (t[i] == '\r' || t[i] == '\n') {
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        obs += linha + "\r\n";
        linha.clear();
      } else {
        linha += t[i];
      }
    }
    // A last line without a break still gets one, so that the text ends in a break either way.
    if (!linha.empty()) obs += linha + "\r\n";
    Texto(ds, "OBS", obs);
    // Works as a flag and not as a count: 1 whenever there is text, however many lines it has, and
    // 0 when there is none.
    Inteiro(ds, "LinhasOBS", 1);
  } else {
    Texto(ds, "OBS", "");
    Inteiro(ds, "LinhasOBS", 0);
  }
  Texto(ds, "MensagemSEFAZ", n.procNFe.xMsg);
  ds.Post();
}

// Fills one row for the current event. It reads the event and its reply and does not touch nfe_;
// the details of the document are taken from the access key. Without a current event the dataset
// is left defined but empty.
void TOrviNFeFRClass::CarregaDadosEventos() {
  auto& ds = DataSet("Eventos");
  Definir(ds, CamposEventos());
  const TInfEventoCollectionItem* item = EventoAtual();
  if (!item) return;
  const TInfEvento& ev = item->InfEvento;
  const TRetInfEvento& ret = item->RetInfEvento;
  const std::string chave = ev.chNFe;
  // Cuts a piece of the access key by 1-based position and length. parte(21, 2) needs at least 22
  // characters and returns those at indexes 20 and 21. A shorter key gives an empty text, where
  // substr with a start beyond the end would throw.
  auto parte = [&](size_t de, size_t n) { return chave.size() >= de + n - 1 ? chave.substr(de - 1, n) : std::string(); };
  ds.Append();
  Texto(ds, "DescricaoTipoEvento", TInfEvento::DescricaoTipoEvento(ev.tpEvento));
  Texto(ds, "Modelo", parte(21, 2));
  Texto(ds, "Serie", parte(23, 3));
  Texto(ds, "Numero", parte(26, 9));
  // The key holds the year before the month, so the pieces are swapped: a key starting with 352401
  // gives "01/24". With a key that is too short only the slash remains.
  Texto(ds, "MesAno", parte(5, 2) + "/" + parte(3, 2));
  Texto(ds, "Barras", chave);
  Texto(ds, "ChaveAcesso", dfe::FormatarChaveAcesso(chave));
  Inteiro(ds, "cOrgao", ev.cOrgao());
  Texto(ds, "tpAmb", ev.tpAmb == taProducao ? "PRODUÇÃO" : "HOMOLOGAÇÃO - SEM VALOR FISCAL");
  ds.FieldByName("dhEvento").SetAsDateTime(ev.dhEvento);
  Texto(ds, "TipoEvento", ev.TipoEvento());
  Texto(ds, "DescEvento", ev.DescEvento());
  Inteiro(ds, "nSeqEvento", ev.nSeqEvento);
  Texto(ds, "versaoEvento", ev.versaoEvento);
  Inteiro(ds, "cStat", ret.cStat);
  Texto(ds, "xMotivo", ret.xMotivo);
  Texto(ds, "nProt", ret.nProt);
  ds.FieldByName("dhRegEvento").SetAsDateTime(ret.dhRegEvento);
  const std::string marca = owner_->CaractereQuebraDeLinha();
  const auto& det = ev.detEvento;
  // These two event types print conditions of use and a correction text; the others print a
  // justification instead.
  if (ev.tpEvento == teCCe || ev.tpEvento == teAtorInteressadoNFe) {
    // Starts a new line before the first numbered condition. Here the line break marker is kept
    // and followed by a carriage return, while in xCorrecao it is replaced by one.
    Texto(ds, "xCondUso", Trocar(Trocar(det.xCondUso(), "com: I", "com:\r I"), marca, marca + "\r"));
    Texto(ds, "xCorrecao", Trocar(det.xCorrecao, marca, "\r"));
    // Only the first authorized party is shown. Its document is labelled by length, under 14
    // characters meaning CPF, and the kind of authorization is appended unless it is
    // taNaoInformar.
    if (ev.tpEvento == teAtorInteressadoNFe && det.autXML.Count() > 0) {
      const std::string doc = det.autXML[0].CNPJCPF;
      std::string j = (doc.size() < 14 ? "CPF: " : "CNPJ: ") + doc;
      if (det.tpAutorizacao != taNaoInformar) j += " - Tipo Autorização: " + AutorizacaoToStr(det.tpAutorizacao);
      Texto(ds, "xJust", j);
    }
  } else {
    // An event of failed delivery keeps its reason in a field of its own, so it has to be chosen
    // here for the same column.
    Texto(ds, "xJust", ev.tpEvento == teInsucessoEntregaNFe ? det.xJustMotivo : det.xJust);
  }
  ds.Post();
}

// Prints the invalidation of a number range, which needs no note. The parameters are loaded first
// because this path doesn't go through CarregaDadosNFe, which normally does it.
void TOrviNFeFRClass::CarregaDadosInutilizacao() {
  CarregaParametros();
  auto& ds = DataSet("Inutilizacao");
  Definir(ds, CamposInutilizacao());
  const TInutilizacaoDANFE* inut = owner_->OrviNFe() ? owner_->OrviNFe()->InutNFe() : nullptr;
  // With no OrviNFe object or no invalidation data, the dataset stays defined and without rows.
  if (!inut) return;
  ds.Append();
  // IDInutilizacao stands in when Id is empty, so the print still shows an identifier.
  Texto(ds, "ID", ChaveDoId(inut->Id.empty() ? inut->IDInutilizacao : inut->Id));
  Texto(ds, "CNPJ", FormatarCNPJouCPF(inut->CNPJ));
  Texto(ds, "nProt", inut->nProt);
  Inteiro(ds, "Modelo", inut->modelo);
  Inteiro(ds, "Serie", inut->serie);
  Inteiro(ds, "Ano", inut->ano);
  Inteiro(ds, "nNFIni", inut->nNFIni);
  Inteiro(ds, "nNFFin", inut->nNFFin);
  Texto(ds, "xJust", inut->xJust);
  Texto(ds, "versao", inut->versao);
  Texto(ds, "verAplic", inut->verAplic);
  Inteiro(ds, "cStat", inut->cStat);
  Texto(ds, "xMotivo", inut->xMotivo);
  ds.FieldByName("dhRecbto").SetAsDateTime(inut->dhRecbto);
  // The numeric state code is converted to its abbreviation, which is what fits the two characters
  // of the column. In Identificacao the column of the same name holds the number instead.
  Texto(ds, "cUF", CodigoUFToUF(inut->cUF));
  Texto(ds, "TpAmb", inut->tpAmb == taProducao ? "PRODUÇÃO" : "HOMOLOGAÇÃO - SEM VALOR FISCAL");
  ds.Post();
}

}  // namespace fiscal::nfe::danfe
