/*
 * Saves documents, routes errors through the log handler, sends e-mail and works out which
 * address, version and schema a service uses. A save builds the final bytes, writes them and puts
 * the file in place, at once or on a thread that ConcluirGravacoes later joins. A service lookup
 * loads the address table on first use, follows redirections from section to section until an
 * address turns up, then lets the schema folder settle the version. CriarConfiguracoesESSL comes
 * before any lookup, and running it again drops the loaded table.
 */
#include "orvidfe.h"

#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fiscal::dfe {

namespace {

using platform::util::LowerCase;
using platform::util::Trim;
using platform::util::UpperCase;
namespace sys = platform::sys;

constexpr const char* kDeclaracaoUTF8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The search resumes after the inserted text, so a `to` that contains `from` is not replaced
// again; `from` must not be empty.
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
  return s;
}

// "encoding" followed later by "utf-8" within the first 50 characters.
bool DeclaraUTF8(const std::string& texto) {
  const std::string inicio = LowerCase(texto.substr(0, 50));
  std::size_t e = inicio.find("encoding");
  return e != std::string::npos && inicio.find("utf-8", e) != std::string::npos;
}

// Text in front of the declaration is kept. A declaration that never closes leaves the text
// unchanged.
std::string RemoverDeclaracaoXml(const std::string& texto) {
  std::size_t a = texto.find("<?xml");
  if (a == std::string::npos) return texto;
  std::size_t b = texto.find("?>", a);
  if (b == std::string::npos) return texto;
  return texto.substr(0, a) + texto.substr(b + 2);
}

}  // namespace

// Texts inside the program are UTF-8 already; "converting" a text is giving
// it the UTF-8 declaration in place of any other.
std::string ConverteXMLtoUTF8(const std::string& texto) {
  if (DeclaraUTF8(texto)) return texto;
  return kDeclaracaoUTF8 + RemoverDeclaracaoXml(texto);
}

TOrviDFe::TOrviDFe() : fSSL(std::make_unique<platform::net::TDFeSSL>()) {
  Pausar = [](unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  // A virtual call made here reaches TOrviDFe's own version even when a derived object is being
  // built, so this first pass uses the plain TConfiguracoes and an empty namespace.
  CriarConfiguracoesESSL();
}

// One save in progress. The thread uses `arquivo` and `outros` and writes `ok`, so `ok` may be
// read only after the join and the object must outlive the thread.
struct TOrviDFe::GravacaoAoLado {
  sys::DurableFile arquivo;
  std::vector<std::string> outros;
  std::thread fio;
  bool ok = false;
};

TOrviDFe::~TOrviDFe() {
  // Destroying a joinable std::thread ends the program, and the threads still use the objects this
  // list owns, so each is joined first. The results are not looked at here; ConcluirGravacoes
  // reports them.
  for (auto& g : fGravacoesAoLado)
    if (g->fio.joinable()) g->fio.join();
  if (fMAIL) fMAIL->RemoveFreeNotification(this);
  SetIntegrador(nullptr);
}

std::unique_ptr<TConfiguracoes> TOrviDFe::CriarConfiguracoes() {
  return std::make_unique<TConfiguracoes>(this);
}

void TOrviDFe::CriarConfiguracoesESSL() {
  fpConfiguracoes = CriarConfiguracoes();
  const TCertificadosConf& c = fpConfiguracoes->Certificados();
  const TWebServicesConf& w = fpConfiguracoes->WebServices();
  fSSL->SetURLPFX(c.URLPFX());
  fSSL->SetArquivoPFX(c.ArquivoPFX());
  fSSL->SetDadosPFX(c.DadosPFX());
  fSSL->SetNumeroSerie(c.NumeroSerie());
  fSSL->SetSenha(c.Senha());
  fSSL->SetNameSpaceURI(GetNameSpaceURI());
  fSSL->SetProxy(w.ProxyHost(), w.ProxyPort(), w.ProxyUser(), w.ProxyPass());
  fSSL->SetTimeOut(w.TimeOut());
  fSSL->SetTimeOutPorThread(w.TimeOutPorThread());
  fSSL->SetSSLType(w.SSLType());
  // A table read through the former configuration must not answer for the new one; with the flag
  // down the next lookup loads it again.
  fpIniParams.Clear();
  fpIniParamsCarregado = false;
}

void TOrviDFe::SetMAIL(platform::net::TOrviMail* mail) {
  if (mail == fMAIL) return;
  if (fMAIL) fMAIL->RemoveFreeNotification(this);
  fMAIL = mail;
  // When the mail component is destroyed first, the callback clears the pointer, so EnviarEmail
  // finds none associated instead of using a dead object.
  if (fMAIL) fMAIL->AddFreeNotification(this, [this] { fMAIL = nullptr; });
}

// Keeps both ends of the link in step: the old integrador forgets this object before the new one
// lists it. Setting the same one again returns early and so adds no second entry.
void TOrviDFe::SetIntegrador(TIntegradorDFe* integrador) {
  if (integrador == fIntegrador) return;
  if (fIntegrador) std::erase(fIntegrador->vinculados_, this);
  fIntegrador = integrador;
  if (fIntegrador) fIntegrador->vinculados_.push_back(this);
}

void TOrviDFe::FazerLog(const std::string& msg, bool& tratado) {
  tratado = false;
  if (!msg.empty() && OnGerarLog) OnGerarLog(msg, tratado);
}

// Returns normally when the handler sets tratado, so code after a call must cope with going on.
// With msg "Falha" and an exception saying "timeout", the text is both, on two lines.
void TOrviDFe::GerarException(const std::string& msg, const std::exception* e) {
  std::string texto = msg;
  if (e) texto = msg.empty() ? std::string(e->what()) : msg + "\r\n" + e->what();
  bool tratado = false;
  FazerLog("ERRO: " + texto, tratado);
  if (!tratado) throw EOrviDFeException(texto);
}

namespace {

// True when the file holds exactly `conteudo`.
bool MesmoConteudo(const std::string& arquivo, const std::string& conteudo) {
  // Opened at the end so that tellg gives the size: a file of another length is rejected without
  // being read.
  std::ifstream in(arquivo, std::ios::binary | std::ios::ate);
  if (!in || static_cast<std::size_t>(in.tellg()) != conteudo.size()) return false;
  in.seekg(0);
  std::string lido(conteudo.size(), '\0');
  return in.read(lido.data(), static_cast<std::streamsize>(lido.size())) && lido == conteudo;
}

// The bytes saved for a text.
std::string ConteudoParaGravar(const std::string& conteudoXML, bool conteudoEhUTF8) {
  std::string conteudo = ReplaceAll(conteudoXML, "<-><->", "");
  if (conteudoEhUTF8 && !DeclaraUTF8(conteudo)) return kDeclaracaoUTF8 + conteudo;
  return ConverteXMLtoUTF8(conteudo);
}

}  // namespace

// Unlike Gravar, takes the folder from the name alone, so a bare file name is refused. The
// handler's tratado is ignored: the error is raised again after logging.
void TOrviDFe::PrepararGravacao(sys::DurableFile& arquivo, const std::string& nome, const std::string& conteudoXML,
                                bool conteudoEhUTF8) {
  try {
    const std::string pasta = sys::ExtractFilePath(nome);
    if (sys::ExtractFileName(nome).empty() || pasta.empty()) throw EOrviDFeException("Nome de arquivo não informado");
    if (!sys::DirectoryExists(pasta) && !sys::ForceDirectories(pasta))
      throw EOrviDFeException("Não foi possível criar a pasta: " + pasta);
    if (!arquivo.Write(nome, ConteudoParaGravar(conteudoXML, conteudoEhUTF8)))
      throw EOrviDFeException("Não foi possível gravar o arquivo: " + nome);
  } catch (const EOrviDFeException& e) {
    bool tratado = false;
    FazerLog(std::string("ERRO: ") + e.what(), tratado);
    throw;
  }
}

void TOrviDFe::CriarPastasDosNomes(const std::vector<std::string>& nomes) {
  // GravarComNomes and GravarComNomesAoLado go on to use nomes[0] and begin() + 1, so an empty
  // list has to stop here.
  if (nomes.empty()) throw EOrviDFeException("Nome de arquivo não informado");
  for (std::size_t i = 1; i < nomes.size(); ++i) {
    const std::string pasta = sys::ExtractFilePath(nomes[i]);
    if (!pasta.empty() && !sys::DirectoryExists(pasta) && !sys::ForceDirectories(pasta)) {
      bool tratado = false;
      FazerLog("ERRO: Não foi possível criar a pasta: " + pasta, tratado);
      throw EOrviDFeException("Não foi possível criar a pasta: " + pasta);
    }
  }
}

bool TOrviDFe::GravarComNomes(const std::vector<std::string>& nomes, const std::string& conteudoXML,
                              bool conteudoEhUTF8) {
  CriarPastasDosNomes(nomes);
  sys::DurableFile arquivo;
  PrepararGravacao(arquivo, nomes[0], conteudoXML, conteudoEhUTF8);
  if (!arquivo.Place({nomes.begin() + 1, nomes.end()})) {
    const std::string texto = "Não foi possível gravar o arquivo: " + nomes[0];
    bool tratado = false;
    FazerLog("ERRO: " + texto, tratado);
    throw EOrviDFeException(texto);
  }
  return true;
}

void TOrviDFe::GravarComNomesAoLado(const std::vector<std::string>& nomes, const std::string& conteudoXML,
                                    bool conteudoEhUTF8) {
  CriarPastasDosNomes(nomes);
  auto g = std::make_unique<GravacaoAoLado>();
  PrepararGravacao(g->arquivo, nomes[0], conteudoXML, conteudoEhUTF8);
  g->outros.assign(nomes.begin() + 1, nomes.end());
  // The thread gets the heap address, which stays the same when the unique_ptr moves into the
  // vector or the vector grows.
  GravacaoAoLado* p = g.get();
  p->fio = std::thread([p] { p->ok = p->arquivo.Place(p->outros); });
  fGravacoesAoLado.push_back(std::move(g));
}

// Every thread is joined before a failure is raised, and the list is emptied first, so the next
// call starts afresh. Of several failures only the first is logged and raised.
void TOrviDFe::ConcluirGravacoes(bool levantar) {
  std::string falha;
  for (auto& g : fGravacoesAoLado) {
    if (g->fio.joinable()) g->fio.join();
    if (!g->ok && falha.empty()) falha = "Não foi possível gravar o arquivo: " + g->arquivo.Path();
  }
  fGravacoesAoLado.clear();
  if (falha.empty()) return;
  bool tratado = false;
  FazerLog("ERRO: " + falha, tratado);
  if (levantar) throw EOrviDFeException(falha);
}

bool TOrviDFe::Gravar(const std::string& nomeArquivo, const std::string& conteudoXML, const std::string& aPath,
                      bool conteudoEhUTF8, bool duravel, const std::string& mesmoQue) {
  try {
    if (sys::ExtractFileName(nomeArquivo).empty()) throw EOrviDFeException("Nome de arquivo não informado");
    std::string pasta = sys::ExtractFilePath(nomeArquivo);
    if (pasta.empty()) pasta = aPath;
    if (pasta.empty()) pasta = fpConfiguracoes->Arquivos().PathSalvar();
    pasta = sys::IncludeTrailingPathDelimiter(pasta);

    // Built before the comparison with mesmoQue because a declaration may be added here: the final
    // bytes must match, not the text passed in.
    const std::string conteudo = ConteudoParaGravar(conteudoXML, conteudoEhUTF8);

    if (!sys::DirectoryExists(pasta) && !sys::ForceDirectories(pasta))
      throw EOrviDFeException("Não foi possível criar a pasta: " + pasta);
    const std::string arquivo = pasta + sys::ExtractFileName(nomeArquivo);
    // A power cut must leave the old file or the whole new one, never a
    // truncated document behind a row that says it is authorised.
    if (duravel && !mesmoQue.empty() && mesmoQue != arquivo && MesmoConteudo(mesmoQue, conteudo) &&
        sys::LinkFileDurably(mesmoQue, arquivo))
      return true;
    // Also reached when mesmoQue differs or could not be linked, so a failed shortcut still ends
    // in a normal write.
    if (!(duravel ? sys::WriteFileDurably(arquivo, conteudo) : sys::WriteFileAtomically(arquivo, conteudo)))
      throw EOrviDFeException("Não foi possível gravar o arquivo: " + arquivo);
    return true;
  } catch (const EOrviDFeException& e) {
    // The log hears of it; the caller always does: a document that was not
    // saved is never reported as saved.
    bool tratado = false;
    FazerLog(std::string("ERRO: ") + e.what(), tratado);
    throw;
  } catch (const std::exception& e) {
    bool tratado = false;
    FazerLog(std::string("ERRO: Erro ao salvar.\r\n") + e.what(), tratado);
    throw EOrviDFeException(std::string("Erro ao salvar.\r\n") + e.what());
  }
}

void TOrviDFe::EnviarEmail(const std::string& sPara, const std::string& sAssunto, const std::string& sMensagem,
                           const std::vector<std::string>* sCC, const std::vector<std::string>* anexos,
                           const std::string* streamNFe, const std::string& nomeArq,
                           const std::vector<std::string>* sReplyTo, const std::vector<std::string>* sBCC) {
  if (!fMAIL) throw EOrviDFeException("Componente OrviMail não associado");
  fMAIL->Clear();
  fMAIL->AddAddress(sPara);
  fMAIL->SetSubject(sAssunto);
  if (!sMensagem.empty()) {
    fMAIL->SetBody(sMensagem);
    fMAIL->SetAltBody(platform::net::stripMarkup(sMensagem));
  }
  fMAIL->ClearAttachments();
  // This string is the attachment's content, given under nomeArq, while the entries of anexos are
  // passed as file names. An optional argument left null skips its step.
  if (streamNFe) fMAIL->AddAttachment(*streamNFe, nomeArq);
  if (anexos)
    for (const std::string& a : *anexos) fMAIL->AddAttachmentFile(a);
  if (sCC)
    for (const std::string& a : *sCC) fMAIL->AddCC(a);
  if (sBCC)
    for (const std::string& a : *sBCC) fMAIL->AddBCC(a);
  if (sReplyTo)
    for (const std::string& a : *sReplyTo) fMAIL->AddReplyTo(a);
  fMAIL->Send();
}

// --- schemas ---

std::string TOrviDFe::ObterSchemaDoServico(const std::string&) const { return {}; }

// "nfe_v4.00.xsd" gives "4.00": the text after the first separator, up to the extension in upper
// or lower case. Without a separator the result is empty, which StrToVersao turns into 0.
std::string TOrviDFe::ObterVersaoDoNomeSchema(const std::string& nomeArquivo) const {
  std::size_t p = nomeArquivo.find(fpSeparadorVersaoSchema);
  if (p == std::string::npos) return {};
  p += fpSeparadorVersaoSchema.size();
  std::size_t e = LowerCase(nomeArquivo).find(".xsd", p);
  return nomeArquivo.substr(p, e == std::string::npos ? std::string::npos : e - p);
}

// Two decimals, as the schema names and table keys are matched: 3.1 gives "3.10".
std::string TOrviDFe::FormatarVersao(double versao) const {
  if (versao <= 0) return {};
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", versao);
  return b;
}

// 0 stands for "not a version", and the searches below pass over it. "4,00" gives 4, while
// "4.00a", "1.2.3" and "-1" give 0.
double TOrviDFe::StrToVersao(const std::string& texto) const {
  std::string t = Trim(texto);
  std::replace(t.begin(), t.end(), ',', '.');
  if (t.empty() || t.find_first_not_of("0123456789.") != std::string::npos ||
      std::count(t.begin(), t.end(), '.') > 1 || t == ".")
    return 0;
  try {
    return std::stod(t);
  } catch (const std::exception&) {
    return 0;
  }
}

std::string TOrviDFe::ObterNomeArqSchema(const std::string& nomeSchema, double& versao) {
  if (nomeSchema.empty()) return {};
  const std::string pasta = fpConfiguracoes->Arquivos().PathSchemas();
  // The folder is listed once and kept until PathSchemas changes; a schema file added later to the
  // same folder is not seen.
  if (pasta != fPathSchemas) {
    fListaDeSchemas.clear();
    fListaDeSchemasMinusculas.clear();
    fPathSchemas = pasta;
  }
  if (fListaDeSchemas.empty()) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(pasta, ec))
      if (entry.is_regular_file(ec) && LowerCase(entry.path().extension().string()) == ".xsd")
        fListaDeSchemas.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting makes the choice repeatable. The lower-cased list is
    // filled afterwards because both lists are read by the same index.
    std::sort(fListaDeSchemas.begin(), fListaDeSchemas.end());
    if (fListaDeSchemas.empty())
      throw EOrviDFeException("Nenhum arquivo de Schema encontrado na pasta: \r\n" + pasta);
    fListaDeSchemasMinusculas.clear();
    for (const std::string& f : fListaDeSchemas) fListaDeSchemasMinusculas.push_back(LowerCase(f));
  }
  // File names compare as on Windows, without regard to case.
  const std::string candidato = LowerCase(
      versao != 0 ? nomeSchema + fpSeparadorVersaoSchema + FormatarVersao(versao) + ".xsd" : nomeSchema + ".xsd");
  std::string resultado;
  for (std::size_t i = 0; i < fListaDeSchemas.size(); ++i)
    if (fListaDeSchemasMinusculas[i] == candidato) resultado = fListaDeSchemas[i];
  if (resultado.empty()) {
    // Wanted 4.00 with files for 3.10 and 4.01: 3.10 is taken and versao becomes 3.1. The prefix
    // includes the separator, so a schema whose name merely begins alike does not match.
    double melhor = 0;
    if (versao > 0) {
      const std::string prefixo = LowerCase(nomeSchema + fpSeparadorVersaoSchema);
      for (std::size_t i = 0; i < fListaDeSchemas.size(); ++i) {
        const std::string& f = fListaDeSchemas[i];
        if (fListaDeSchemasMinusculas[i].rfind(prefixo, 0) != 0) continue;
        double v = StrToVersao(ObterVersaoDoNomeSchema(f));
        if (v > 0 && v > melhor && v <= versao) {
          melhor = v;
          resultado = f;
        }
      }
    }
    versao = melhor;
  }
  return resultado.empty() ? std::string() : pasta + resultado;
}

// --- service address table ---

void TOrviDFe::CarregarIniServicos(bool once) {
  // With `once` false the table is filled again from Params; LerParams itself runs only while
  // Params is empty.
  if (once && fpIniParamsCarregado) return;
  TWebServicesConf& ws = fpConfiguracoes->WebServices();
  if (ws.Params.empty()) ws.LerParams();
  fpIniParams.SetStrings(ws.Params);
  fpIniParamsCarregado = true;
}

void TOrviDFe::LerServicoChaveDeParams(const std::string& nomeSessao, const std::string& nomeServico,
                                       double& versao, std::string& url) {
  url.clear();
  CarregarIniServicos();
  if (!fpIniParams.SectionExists(nomeSessao)) return;
  const std::string prefixo = UpperCase(nomeServico + "_");
  char v[32];
  std::snprintf(v, sizeof v, "%.2f", versao);
  std::string escolhida = prefixo + v;
  double encontrada = versao;
  // The exact key comes first. Wanted 4.00 with keys for 2.00, 3.10 and 5.00, the scan ends at
  // 3.10, since 5.00 is above the limit.
  if (fpIniParams.ReadString(nomeSessao, escolhida).empty()) {
    encontrada = 0;
    escolhida.clear();
    for (const std::string& chave : fpIniParams.ReadSection(nomeSessao)) {
      const std::string c = UpperCase(chave);
      if (c.rfind(prefixo, 0) != 0) continue;
      // What follows the prefix must be a number: for service X, the key "X_Y_4.00" leaves
      // "Y_4.00", which gives 0 and is not chosen.
      double n = StrToVersao(c.substr(prefixo.size()));
      if (n > encontrada && n <= versao) {
        encontrada = n;
        escolhida = chave;
      }
    }
  }
  versao = encontrada;
  // With no versioned key the plain service name is read, and versao leaves as 0 even if that
  // finds an address.
  url = fpIniParams.ReadString(nomeSessao, versao > 0 ? escolhida : nomeServico);
}

void TOrviDFe::LerServicoDeParams(const std::string& modeloDFe, const std::string& uf,
                                  TOrviTipoAmbiente tipoAmbiente, const std::string& nomeServico, double& versao,
                                  std::string& url, std::string& servico, std::string& soapAction) {
  if (modeloDFe.empty()) throw EOrviDFeException("ModeloDFe não pode ser vazio");
  if (uf.empty()) throw EOrviDFeException("UF não pode ser vazia");
  CarregarIniServicos();
  const std::string recurso = "\"" + fpConfiguracoes->WebServices().ResourceName + "\"";
  std::string sessao = modeloDFe + "_" + uf + "_" + (tipoAmbiente == taProducao ? "P" : "H");
  // A working copy: versao keeps the wanted version for every section tried.
  double v = versao;

  // Both texts are cleared on each pass, so nothing from a section already left behind stays with
  // the address finally found. Their lookups get copies of v, so the versions they find do not
  // replace that of the address.
  auto lerSessao = [&] {
    LerServicoChaveDeParams(sessao, nomeServico, v, url);
    servico.clear();
    soapAction.clear();
    const std::string wsdl = fpIniParams.ReadString(sessao, "WSDL");
    if (!wsdl.empty()) {
      double vw = v;
      LerDeParams(wsdl, nomeServico, vw, servico);
    }
    const std::string acoes = fpIniParams.ReadString(sessao, "SoapAction");
    if (!acoes.empty()) {
      double va = v;
      LerDeParams(acoes, nomeServico, va, soapAction);
    }
  };

  lerSessao();
  std::string cadeia;
  while (url.empty()) {
    // Delimiters on both sides make whole names match, so a section whose name is part of another
    // is not taken for a repeat. With A sending to B and B back to A, cadeia is ";A;B" when A
    // returns, and the loop stops.
    if ((UpperCase(cadeia) + ";").find(";" + UpperCase(sessao) + ";") != std::string::npos)
      throw EOrviDFeException("Redirecionamento circular detectado: Sessão \"" + sessao + "\" no arquivo " + recurso);
    cadeia += ";" + sessao;
    if (!fpIniParams.SectionExists(sessao))
      throw EOrviDFeException("Sessão \"" + sessao + "\", não encontrada no arquivo " + recurso);
    const std::string usar = fpIniParams.ReadString(sessao, "Usar");
    if (usar.empty())
      throw EOrviDFeException("URL para o serviço \"" + nomeServico + "\" não encontrada na sessão \"" + sessao +
                              "\" no arquivo " + recurso);
    sessao = usar;
    // The failed lookup may have lowered v to 0, so the next section starts from the wanted
    // version again.
    v = versao;
    lerSessao();
  }

  const std::string schema = ObterSchemaDoServico(nomeServico);
  if (!schema.empty()) {
    // Searched from the wanted version, not from that of the address: with 4.00 wanted, a schema
    // found for 3.10 wins over an address found for 4.00.
    double vs = versao;
    ObterNomeArqSchema(schema, vs);
    if (vs > 0) v = vs;
  }
  // v is 0 when the address came from a key without a version; the wanted version then stands.
  if (v > 0) versao = v;
}

void TOrviDFe::LerServicoDeParams(const std::string& modeloDFe, const std::string& uf,
                                  TOrviTipoAmbiente tipoAmbiente, const std::string& nomeServico, double& versao,
                                  std::string& url) {
  std::string servico, soapAction;
  LerServicoDeParams(modeloDFe, uf, tipoAmbiente, nomeServico, versao, url, servico, soapAction);
}

// versaoBase is a local copy that the lookup overwrites with the version found. A missing address
// raises instead of giving 0.
double TOrviDFe::LerVersaoDeParams(const std::string& modeloDFe, const std::string& uf,
                                   TOrviTipoAmbiente tipoAmbiente, const std::string& nomeServico,
                                   double versaoBase) {
  std::string url;
  LerServicoDeParams(modeloDFe, uf, tipoAmbiente, nomeServico, versaoBase, url);
  return versaoBase;
}

std::string TOrviDFe::LerURLDeParams(const std::string& modeloDFe, const std::string& uf,
                                     TOrviTipoAmbiente tipoAmbiente, const std::string& nomeServico,
                                     double versaoBase) {
  std::string url;
  LerServicoDeParams(modeloDFe, uf, tipoAmbiente, nomeServico, versaoBase, url);
  return url;
}

}  // namespace fiscal::dfe
