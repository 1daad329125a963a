/*
 * Takes MDF-e manifests from loading or creation through signing, schema validation, transmission,
 * storage and printing. Each TManifesto pairs a data model with the XML text generated from it or
 * read into it, and keeps a separate signed copy when that text carries a signature. TManifestos
 * owns the manifests and applies an operation to them in turn, while TOrviMDFe supplies
 * configuration, SSL and web services and resolves schema files and service addresses. Sending
 * requires exactly one manifest, which is signed, then validated, then transmitted. The printing
 * component is linked in both directions without ownership, so either side can be destroyed first.
 */
#include "orvimdfe.h"

#include <stdexcept>

#include <fiscal/dfe/conversao.h>
#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/dfe/leitor.h>
#include <fiscal/dfe/pcnconversao.h>
#include <fiscal/mdfe/mdfexmlreader.h>
#include <fiscal/mdfe/mdfexmlwriter.h>
#include <fiscal/mdfe/webservicesmdfe.h>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cstdio>
#include <cstring>

namespace fiscal::mdfe {

namespace {

using platform::util::Trim;

// Gives a version the fixed two decimals used in schema file names, so 3 becomes 3.00.
std::string Versao2(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

// The version stored in the manifest wins, so a loaded document is regenerated in its own layout.
// The configured version is used only when the stored number is not a known one.
TVersaoMDFe VersaoDoModelo(const TMDFe& m, TVersaoMDFe padrao) {
  bool ok = false;
  const TVersaoMDFe v = DblToVersaoMDFe(ok, m.infMDFe.versao);
  return ok ? v : padrao;
}

// Trimmed text between the opening tag (with or without attributes) and its closing tag.
std::string ConteudoEntre(const std::string& texto, const std::string& abre, const std::string& fecha) {
  // The opening tag is passed without its closing bracket, which lets it match with or without
  // attributes. For <rodo>abc</rodo> the bracket is at 5 and the closing tag at 9, so 3 characters
  // are taken from position 6.
  const std::size_t i = texto.find(abre);
  if (i == std::string::npos) return {};
  const std::size_t inicio = texto.find('>', i);
  const std::size_t fim = texto.find(fecha, i);
  // Guards the subtraction below: the positions are unsigned, and a closing tag found before the
  // bracket would wrap round to a huge length.
  if (inicio == std::string::npos || fim == std::string::npos || fim < inicio) return {};
  return Trim(texto.substr(inicio + 1, fim - inicio - 1));
}

}  // namespace

// --- DAMDFE link ---

void TOrviMDFeDAMDFeClass::ImprimirEVENTO(const TMDFe*) { throw std::runtime_error("ImprimirEVENTO"); }
// Throws with the method's own name, so a report class that lacks event printing fails visibly
// instead of returning without output.
void TOrviMDFeDAMDFeClass::ImprimirEVENTOPDF(const TMDFe*) { throw std::runtime_error("ImprimirEVENTOPDF"); }
void TOrviMDFeDAMDFeClass::ImprimirEVENTOPDF(std::ostream&, const TMDFe*) {
  throw std::runtime_error("ImprimirEVENTOPDF");
}

// Unlinks from the component so it does not keep a dangling pointer. SetDAMDFE(nullptr) calls back
// into SetOrviMDFe(nullptr), which is still valid here because the members are alive while the
// destructor body runs.
TOrviMDFeDAMDFeClass::~TOrviMDFeDAMDFeClass() {
  if (orviMDFe_) orviMDFe_->SetDAMDFE(nullptr);
}

// Sets this side of the link and brings the other side into line. Together with
// TOrviMDFe::SetDAMDFE it forms a mutual call that ends because each side stores its new pointer
// before calling the other, which then finds nothing left to change.
void TOrviMDFeDAMDFeClass::SetOrviMDFe(TOrviMDFe* mdfe) {
  if (mdfe == orviMDFe_) return;
  TOrviMDFe* antigo = orviMDFe_;
  orviMDFe_ = mdfe;
  if (antigo && antigo->DAMDFE() == this) antigo->SetDAMDFE(nullptr);
  if (mdfe && mdfe->DAMDFE() != this) mdfe->SetDAMDFE(this);
}

// --- TManifesto ---

TManifesto::TManifesto(TOrviMDFe& owner) : owner_(owner) {
  // These defaults are copied once, when the manifest is created. Changing the version,
  // environment or emission form in the configuration later does not alter manifests already in
  // the list.
  const TConfiguracoesMDFe& c = owner.Configuracoes();
  MDFe.Ide.verProc = "OrviMDFe";
  MDFe.Ide.modelo = "58";
  MDFe.infMDFe.versao = VersaoMDFeToDbl(c.Geral().VersaoDF);
  MDFe.Ide.tpAmb = c.WebServices().Ambiente;
  MDFe.Ide.tpEmis = c.Geral().FormaEmissao;
}

// The access key without its letter prefix: an Id of MDFe followed by 44 digits gives the 44
// digits. Empty while no Id has been set, which NomeArquivoDaChave treats as an error.
std::string TManifesto::NumID() const { return Trim(platform::util::OnlyNumbers(MDFe.infMDFe.Id)); }

bool TManifesto::Confirmado() const { return TOrviMDFe::cStatConfirmado(cStat()); }
bool TManifesto::Processado() const { return TOrviMDFe::cStatProcessado(cStat()); }
bool TManifesto::Cancelado() const { return TOrviMDFe::cStatCancelado(cStat()); }

// The one place where both texts are set, keeping them in step. Unsigned text clears xmlAssinado_,
// so a signature from an earlier version of the document cannot survive a change. Blank input
// clears both.
void TManifesto::SetXMLOriginal(const std::string& xml) {
  xmlOriginal_ = Trim(xml).empty() ? std::string() : dfe::ConverteXMLtoUTF8(xml);
  if (dfe::XmlEstaAssinado(xmlOriginal_))
    xmlAssinado_ = xmlOriginal_;
  else
    xmlAssinado_.clear();
}

// Rebuilds the XML from the model with the current configuration and replaces the stored texts and
// alerts. Later edits to the model do not show up in the text until this runs again.
std::string TManifesto::GerarXML() {
  const TConfiguracoesMDFe& c = owner_.Configuracoes();
  // Kept for comparison, because generating the XML may give the manifest a new Id.
  const std::string idAnterior = MDFe.infMDFe.Id;
  TMDFeXmlWriter w(MDFe);
  w.VersaoDF = VersaoDoModelo(MDFe, c.Geral().VersaoDF);
  TMDFeXmlWriterOptions& o = w.Opcoes();
  o.FormatoAlerta = c.Geral().FormatoAlerta();
  o.RetirarAcentos = c.Geral().RetirarAcentos;
  o.RetirarEspacos = c.Geral().RetirarEspacos;
  o.IdentarXML = c.Geral().IdentarXML;
  o.QuebraLinha = c.WebServices().QuebradeLinha;
  o.NormatizarMunicipios = c.Arquivos().NormatizarMunicipios;
  o.PathArquivoMunicipios = c.Arquivos().PathArquivoMunicipios;
  w.IdCSRT = c.RespTec().IdCSRT;
  w.CSRT = c.RespTec().CSRT;
  dfe::ConfigurarFusoHorario(c.WebServices().TimeZoneConf);
  w.GerarXml();
  SetXMLOriginal(w.Xml());
  // The default file name is derived from the key, so a changed Id needs a new name. The folder is
  // kept, and a manifest that has no file name yet is left without one.
  if (!NomeArq.empty() && MDFe.infMDFe.Id != idAnterior)
    NomeArq = CalcularNomeArquivoCompleto({}, platform::sys::ExtractFilePath(NomeArq));
  Alertas.clear();
  for (const auto& a : w.ListaDeAlertas()) Alertas += a + "\n";
  return xmlOriginal_;
}

// Generates, signs and generates again. The first text is what gets signed; the signature values
// are then copied back into the model and the QR code is added, so that the second text contains
// both.
void TManifesto::Assinar() {
  platform::net::TDFeSSL& ssl = owner_.SSL();
  try {
    // When an OnAntesDeAssinar handler is installed, the check of the certificate against the
    // issuer's CNPJ is skipped.
    if (!ssl.OnAntesDeAssinar) ssl.ValidarCNPJCertificado(MDFe.emit.CNPJCPF);
  } catch (const std::exception& e) {
    throw EOrviMDFeException(std::string("Erro ao assinar: ") + e.what());
  }
  // The signature and QR code of an earlier signing are not part of what is signed.
  MDFe.signature = dfe::TSignature();
  MDFe.infMDFeSupl.qrCodMDFe.clear();
  GerarXML();
  std::string assinado;
  try {
    assinado = ssl.Assinar(xmlOriginal_, "MDFe", "infMDFe");
  } catch (const std::exception& e) {
    throw EOrviMDFeException("Falha ao assinar Manifesto Eletrônico " + NumID() + "\r\n" + e.what());
  }
  SetXMLOriginal(assinado);
  dfe::TLeitor l;
  l.Arquivo = assinado;
  l.Grupo = assinado;
  // GerarXML writes from the model alone, so without copying these values back the second pass
  // would produce an unsigned document.
  MDFe.signature.URI = l.rAtributo("URI", "Reference");
  MDFe.signature.DigestValue = l.rCampo(dfe::tcStr, "DigestValue").ToText();
  MDFe.signature.SignatureValue = l.rCampo(dfe::tcStr, "SignatureValue").ToText();
  MDFe.signature.X509Certificate = l.rCampo(dfe::tcStr, "X509Certificate").ToText();
  // The signature covers infMDFe, and the QR code lives outside it in infMDFeSupl, so adding it
  // now leaves the signature valid. It needs the Id, which is settled by the first generation.
  MDFe.infMDFeSupl.qrCodMDFe = owner_.GetURLQRCode(MDFe);
  // The infMDFe part has to come out identical to the first pass, or its digest no longer matches.
  // Nothing inside it may be changed between the two calls.
  GerarXML();
  const TArquivosConfMDFe& a = owner_.Configuracoes().Arquivos();
  if (a.Salvar && !a.SalvarApenasMDFeProcessados)
    owner_.Gravar(NomeArq.empty() ? CalcularNomeArquivoCompleto() : NomeArq, xmlAssinado_, {}, true);
}

// Records both the short and the full message, then throws in every case, so Validar needs no
// return after calling it. ExibirErroSchema only decides whether the thrown text includes the
// schema's own message.
void TManifesto::FalhaValidacao(const std::string& inicio, const std::string& msgSchema) {
  ErroValidacao = inicio + std::to_string(MDFe.Ide.nMDF) + "\r\n" + Alertas;
  ErroValidacaoCompleto = ErroValidacao + "\r\n" + msgSchema;
  throw EOrviMDFeException(owner_.Configuracoes().Geral().ExibirErroSchema ? ErroValidacaoCompleto
                                                                             : ErroValidacao);
}

// Checks the document in two passes: first the modal group against its own schema, then the whole
// MDFe against the reception schema. The first failure ends the check through FalhaValidacao.
void TManifesto::Validar() {
  const std::string texto = xmlAssinado_.empty() ? xmlOriginal_ : xmlAssinado_;
  const double versao = MDFe.infMDFe.versao;
  std::string modal;
  switch (TOrviMDFe::IdentificaSchemaModal(texto)) {
    case schmdfeModalAereo: modal = "aereo"; break;
    case schmdfeModalAquaviario: modal = "aquav"; break;
    case schmdfeModalFerroviario: modal = "ferrov"; break;
    case schmdfeModalRodoviario: modal = "rodo"; break;
    default: break;
  }
  const std::string doc = dfe::ExtrairGrupoComNamespace(texto, "MDFe", kNamespaceMDFe);
  if (doc.empty()) FalhaValidacao("Falha na validação dos dados do Manifesto: ", "MDFe não encontrada no XML");
  platform::net::TDFeSSL& ssl = owner_.SSL();
  std::string msg;
  // The modal group is validated as a document of its own. Inside the manifest it inherits the
  // namespace from its ancestors, so once cut out it needs a new root that declares it.
  const std::string docModal = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><" + modal + " xmlns=\"" +
                               kNamespaceMDFe + "\">" + ConteudoEntre(texto, "<" + modal, "</" + modal + ">") +
                               "</" + modal + ">";
  if (!ssl.Validar(docModal, owner_.GerarNomeArqSchemaModal(texto, versao), msg))
    FalhaValidacao("Falha na validação do Modal do Manifesto: ", msg);
  // Keeps any text left by the modal check out of the message for the main one.
  msg.clear();
  if (!ssl.Validar(doc, owner_.GerarNomeArqSchema(LayMDFeRecepcao, versao), msg))
    FalhaValidacao("Falha na validação dos dados do Manifesto: ", msg);
}

// Stores the text and fills the model from it. The result is true whenever the call returns, so
// callers must handle exceptions to notice a failed read.
bool TManifesto::LerXML(const std::string& xml) {
  SetXMLOriginal(xml);
  TMDFeXmlReader r(&MDFe);
  r.Arquivo = xmlOriginal_;
  r.LerXml();
  return true;
}

// Refuses to build a name without a key; otherwise every such manifest would be called just
// -mdfe.xml.
std::string TManifesto::NomeArquivoDaChave() const {
  if (NumID().empty()) throw EOrviMDFeException("ID Inválido. Impossível Salvar XML");
  return NumID() + "-mdfe.xml";
}

std::string TManifesto::PastaArquivoPadrao() {
  TArquivosConfMDFe& a = owner_.Configuracoes().Arquivos();
  // Decides which date goes into the folder path: the emission date when EmissaoPathMDFe is on,
  // otherwise the moment of saving.
  const auto data = a.EmissaoPathMDFe ? MDFe.Ide.dhEmi : platform::sys::Now();
  return platform::sys::IncludeTrailingPathDelimiter(a.GetPathMDFe(MDFe.emit.CNPJCPF, MDFe.emit.IE, data));
}

std::string TManifesto::CalcularNomeArquivoCompleto(const std::string& nome, const std::string& pasta) {
  const std::string n = nome.empty() ? NomeArquivoDaChave() : nome;
  // A name that already has a path is returned as it is and pasta is ignored. Otherwise a.xml with
  // pasta set to out gives a.xml inside out, and an empty pasta falls back to the configured
  // folder.
  if (!platform::sys::ExtractFilePath(n).empty()) return n;
  const std::string p = pasta.empty() ? PastaArquivoPadrao() : platform::sys::IncludeTrailingPathDelimiter(pasta);
  return p + n;
}

bool TManifesto::GravarXML(const std::string& nome, const std::string& pasta) {
  // Generates only when there is no text yet, so existing XML is saved as it stands, even if the
  // model has been edited since.
  if (xmlOriginal_.empty()) GerarXML();
  NomeArq = CalcularNomeArquivoCompleto(nome, pasta);
  return owner_.Gravar(NomeArq, xmlOriginal_, {}, true);
}

void TManifesto::Imprimir() {
  if (!owner_.DAMDFE()) throw EOrviMDFeException("Componente DAMDFE não associado.");
  owner_.DAMDFE()->ImprimirDAMDFe(&MDFe);
}

// --- TManifestos ---

TManifesto& TManifestos::Add() {
  // Held through unique_ptr, so a reference returned here stays valid when the vector grows.
  items_.push_back(std::make_unique<TManifesto>(owner_));
  return *items_.back();
}

void TManifestos::GerarMDFe() {
  for (auto& m : items_) m->GerarXML();
}

void TManifestos::Assinar() {
  // An exception stops the loop, leaving the manifests before it signed and the ones after it
  // untouched.
  for (auto& m : items_) m->Assinar();
}

void TManifestos::Validar() {
  for (auto& m : items_) m->Validar();
}

void TManifestos::VerificarDAMDFE() const {
  if (!owner_.DAMDFE()) throw EOrviMDFeException("Componente DAMDFE não associado.");
}

void TManifestos::Imprimir() {
  VerificarDAMDFE();
  // Passes null where TManifesto::Imprimir passes its own model.
  owner_.DAMDFE()->ImprimirDAMDFe(nullptr);
}

void TManifestos::ImprimirPDF() {
  VerificarDAMDFE();
  owner_.DAMDFE()->ImprimirDAMDFePDF(nullptr);
}

// Cuts the text into documents and adds one manifest for each, so several can be loaded from one
// string. The result tells whether anything was added. If one document fails, those read before it
// remain in the list.
bool TManifestos::LoadFromString(const std::string& texto, bool gerarMDFe) {
  // Removes a UTF-8 byte order mark; rfind with position 0 works as a starts-with test.
  std::string resto = Trim(texto.rfind("\xEF\xBB\xBF", 0) == 0 ? texto.substr(3) : texto);
  const int antes = Count();
  while (resto.find("</MDFe>") != std::string::npos) {
    std::size_t inicio = std::string::npos, fim = 0;
    // The processed wrapper is looked for first, in its three spellings, so that the whole group
    // including the protocol is taken rather than just the MDFe inside it.
    for (const char* grupo : {"mdfeProc", "MDFeProc", "procMDFe"}) {
      const std::size_t f = resto.find("</" + std::string(grupo) + ">");
      if (f == std::string::npos) continue;
      inicio = resto.find("<" + std::string(grupo));
      // The 3 stands for the brackets and slash of the closing tag: mdfeProc has 8 letters, so its
      // closing tag takes 11 characters.
      fim = f + std::strlen(grupo) + 3;
      break;
    }
    if (inicio == std::string::npos) {
      inicio = resto.find("<MDFe");
      fim = resto.find("</MDFe>") + 7;
    }
    // Stops when there is no opening tag or it lies after the closing one; the length computed
    // next is unsigned and would wrap.
    if (inicio == std::string::npos || inicio > fim) break;
    const std::string peca = resto.substr(inicio, fim - inicio);
    resto = Trim(resto.substr(fim));
    TManifesto& m = Add();
    try {
      m.LerXML(peca);
      if (gerarMDFe) m.GerarXML();
    } catch (...) {
      // A half-read manifest is never left in the list to be signed and sent.
      items_.pop_back();
      throw;
    }
  }
  return Count() > antes;
}

bool TManifestos::LoadFromFile(const std::string& arquivo, bool gerarMDFe) {
  const int antes = Count();
  const bool r = LoadFromString(dfe::CarregarTextoArquivo(arquivo), gerarMDFe);
  // Only the manifests added by this call get the name, and they all share it when the file held
  // more than one.
  for (int i = antes; i < Count(); ++i) (*this)[i].NomeArq = arquivo;
  return r;
}

// Splits the argument into folder and name for each manifest. Passing only a folder, with its
// trailing delimiter, lets every manifest be named after its own key. Saving stops at the first
// failure, and an empty list counts as success.
bool TManifestos::GravarXML(const std::string& nomeCompleto) {
  const std::string pasta = platform::sys::ExtractFilePath(nomeCompleto);
  const std::string nome = platform::sys::ExtractFileName(nomeCompleto);
  bool ok = true;
  for (auto& m : items_) {
    ok = m->GravarXML(nome, pasta);
    if (!ok) break;
  }
  return ok;
}

// --- TOrviMDFe ---

TOrviMDFe::TOrviMDFe() : Manifestos(*this) {
  // The configuration has to exist before the web services are created, since they receive this
  // object.
  CriarConfiguracoesESSL();
  webServices_ = std::make_unique<TWebServices>(*this);
}

bool TOrviMDFe::Enviar(const std::string& lote, bool imprimir, bool sincrono) {
  // Clears the results of a previous send first, so they cannot be mistaken for this one even when
  // a check below fails.
  webServices_->Enviar.Clear();
  webServices_->Retorno.Clear();
  if (Manifestos.Count() <= 0) GerarException("ERRO: Nenhum MDF-e adicionado ao Lote");
  if (Manifestos.Count() > 1)
    GerarException("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: " +
                   std::to_string(Manifestos.Count()));
  // Signing comes first because it regenerates the XML, and Validar prefers the signed text, which
  // is the one to be checked.
  Manifestos.Assinar();
  Manifestos.Validar();
  const bool r = webServices_->Envia(lote, sincrono);
  if (damdfe_ && imprimir)
    for (int i = 0; i < Manifestos.Count(); ++i)
      if (cStatConfirmado(Manifestos[i].cStat())) Manifestos[i].Imprimir();
  return r;
}

void TOrviMDFe::EnviarEmail(const std::string& sPara, const std::string& sAssunto, const std::string& sMensagem,
                            const std::vector<std::string>* sCC, const std::vector<std::string>* anexos,
                            const std::string* streamNFe, const std::string& nomeArq,
                            const std::vector<std::string>* sReplyTo, const std::vector<std::string>* sBCC) {
  SetStatus(stMDFeEmail);
  // Restores the idle status from a destructor, so it happens even when sending the e-mail throws.
  struct Ocioso {
    TOrviMDFe& m;
    ~Ocioso() { m.SetStatus(stMDFeIdle); }
  } ocioso{*this};
  TOrviDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, streamNFe, nomeArq, sReplyTo, sBCC);
}

TOrviMDFe::~TOrviMDFe() {
  if (damdfe_) {
    TOrviMDFeDAMDFeClass* d = damdfe_;
    // Cleared before the call so that SetOrviMDFe, finding no link back, does not call into this
    // object while it is being destroyed.
    damdfe_ = nullptr;
    d->SetOrviMDFe(nullptr);
  }
}

std::unique_ptr<dfe::TConfiguracoes> TOrviMDFe::CriarConfiguracoes() {
  return std::make_unique<TConfiguracoesMDFe>(this);
}

// The counterpart of TOrviMDFeDAMDFeClass::SetOrviMDFe. Replacing a report component also detaches
// the old one, so at most one is linked at a time.
void TOrviMDFe::SetDAMDFE(TOrviMDFeDAMDFeClass* d) {
  if (d == damdfe_) return;
  TOrviMDFeDAMDFeClass* antigo = damdfe_;
  damdfe_ = d;
  if (antigo && antigo->OrviMDFe() == this) antigo->SetOrviMDFe(nullptr);
  if (d && d->OrviMDFe() != this) d->SetOrviMDFe(this);
}

void TOrviMDFe::SetStatus(TStatusOrviMDFe s) {
  if (s == status_) return;
  // Stored before the event fires, so a handler that reads the status sees the new one. Setting
  // the same status again raises no event.
  status_ = s;
  if (OnStatusChange) OnStatusChange();
}

// Returns an empty string both for an unknown service and for a layout without a schema;
// GerarNomeArqSchema relies on that.
std::string TOrviMDFe::ObterSchemaDoServico(const std::string& nomeServico) const {
  bool ok = false;
  const TLayOutMDFe l = ServicoToLayOutMDFe(ok, nomeServico);
  if (!ok) return {};
  const TSchemaMDFe s = LayOutMDFeToSchema(l);
  return s == schErro ? std::string() : SchemaMDFeToStr(s);
}

// Looks only inside infModal and expects the group's tag without attributes, as the XML writer
// produces it. Returns schErro when none of the four is found.
TSchemaMDFe TOrviMDFe::IdentificaSchemaModal(const std::string& xml) {
  const std::string modal = ConteudoEntre(xml, "<infModal", "</infModal>");
  if (modal.find("<rodo>") != std::string::npos) return schmdfeModalRodoviario;
  if (modal.find("<aereo>") != std::string::npos) return schmdfeModalAereo;
  if (modal.find("<aquav>") != std::string::npos) return schmdfeModalAquaviario;
  if (modal.find("<ferrov>") != std::string::npos) return schmdfeModalFerroviario;
  return schErro;
}

std::string TOrviMDFe::GerarNomeArqSchema(TLayOutMDFe layout, double versao) {
  const std::string stem = ObterSchemaDoServico(LayOutMDFeToServico(layout));
  if (stem.empty()) return {};
  return ObterNomeArqSchema(stem, versao);
}

std::string TOrviMDFe::GerarNomeArqSchemaModal(const std::string& xml, double versao) {
  return GerarNomeArqSchemaEvento(IdentificaSchemaModal(xml), versao);
}

// Builds the path from the schema folder, the schema name and the version, so 3 ends in
// _v3.00.xsd. A version of 0 gives an empty path.
std::string TOrviMDFe::GerarNomeArqSchemaEvento(TSchemaMDFe schema, double versao) {
  if (versao == 0) return {};
  return platform::sys::IncludeTrailingPathDelimiter(Configuracoes().Arquivos().PathSchemas()) +
         SchemaMDFeToStr(schema) + "_v" + Versao2(versao) + ".xsd";
}

void TOrviMDFe::LerServicoDeParams(TLayOutMDFe layout, double& versao, std::string& url) {
  const TConfiguracoesMDFe& c = Configuracoes();
  // Both outputs are reset before the lookup, so whatever the caller had in them has no effect:
  // versao starts from the configured version and url starts empty.
  versao = VersaoMDFeToDbl(c.Geral().VersaoDF);
  url.clear();
  TOrviDFe::LerServicoDeParams(GetNomeModeloDFe(), c.WebServices().UF(), c.WebServices().Ambiente,
                               LayOutMDFeToServico(layout), versao, url);
}

std::string TOrviMDFe::LerVersaoDeParams(TLayOutMDFe layout) {
  const TConfiguracoesMDFe& c = Configuracoes();
  return Versao2(TOrviDFe::LerVersaoDeParams(GetNomeModeloDFe(), c.WebServices().UF(), c.WebServices().Ambiente,
                                             LayOutMDFeToServico(layout), VersaoMDFeToDbl(c.Geral().VersaoDF)));
}

// Builds the consultation address from the state and environment of the manifest itself, not from
// the configuration. The key is read from the Id, so the XML must have been generated first.
std::string TOrviMDFe::GetURLQRCode(const TMDFe& mdfe) {
  std::string base = LerURLDeParams(GetNomeModeloDFe(), dfe::CodigoUFToUF(mdfe.Ide.cUF), mdfe.Ide.tpAmb,
                                    "URL-QRCode", 0);
  if (base.find('?') == std::string::npos) base += "?";
  const std::string chave = platform::util::OnlyNumbers(mdfe.infMDFe.Id);
  std::string r = base + "chMDFe=" + chave + "&tpAmb=" + dfe::TipoAmbienteToCodigo(mdfe.Ide.tpAmb);
  // In contingency the address also carries a hash of the key made with the certificate, which
  // therefore has to be loaded beforehand.
  if (mdfe.Ide.tpEmis == dfe::teContingencia) {
    SSL().CarregarCertificadoSeNecessario();
    r += "&sign=" + SSL().CalcHash(chave, platform::net::TSSLDgst::dgstSHA1,
                                   platform::net::TSSLHashOutput::outBase64, true);
  }
  return r;
}

}  // namespace fiscal::mdfe
