// The PAF-ECF fiscal menu: readings and signed files, binary memory images
// and the four management reports printed in one copy.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;
using fiscal::paf::TOrviECFDAVs;
using fiscal::paf::TOrviECFIdentificacaoPAF;
using fiscal::paf::TOrviECFInfoPaf;

namespace {

const TOrviECFTipoDocumentoSet kTodos = {TOrviECFTipoDocumento::docTodos};

std::string Esq(const std::string& s, std::size_t n) { return util::PadRight(s, n); }
std::string Dir(const std::string& s, std::size_t n) { return util::PadLeft(s, n); }
std::string Seis(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%06d", n);
  return b;
}

// A payment line of the report: same day, description and document type (case ignored).
void Acumula(TOrviECFFormasPagamento& lista, const TOrviECFFormaPagamento& item, bool porDescricao) {
  for (const auto& f : lista) {
    bool mesma = util::UpperCase(f->Descricao) == util::UpperCase(item.Descricao);
    if (mesma && (porDescricao || (f->Data == item.Data && util::UpperCase(f->TipoDoc) == util::UpperCase(item.TipoDoc)))) {
      f->Total += item.Total;
      return;
    }
  }
  auto novo = std::make_unique<TOrviECFFormaPagamento>();
  novo->Assign(item);
  novo->TipoDoc = item.TipoDoc;
  lista.Add(std::move(novo));
}

}  // namespace

std::string TOrviECF::Valor(const char* mascara, double v, int largura) const {
  return Dir(sys::FormatFloat(mascara, v, Formato), static_cast<std::size_t>(largura));
}

std::string TOrviECF::Centro(const std::string& texto) const {
  return util::PadCenter(texto, static_cast<std::size_t>(std::max(ecf_->Colunas(), 0)));
}

// ---- readings and files -------------------------------------------------------

void TOrviECF::PafMF_LX_Impressao() { LeituraX(); }
void TOrviECF::PafMF_LMFC_Impressao(int crzInicial, int crzFinal) { LeituraMemoriaFiscal(crzInicial, crzFinal, false); }
void TOrviECF::PafMF_LMFC_Impressao(TDateTime dataInicial, TDateTime dataFinal) {
  LeituraMemoriaFiscal(dataInicial, dataFinal, false);
}
void TOrviECF::PafMF_LMFS_Impressao(int crzInicial, int crzFinal) { LeituraMemoriaFiscal(crzInicial, crzFinal, true); }
void TOrviECF::PafMF_LMFS_Impressao(TDateTime dataInicial, TDateTime dataFinal) {
  LeituraMemoriaFiscal(dataInicial, dataFinal, true);
}
void TOrviECF::PafMF_LMFC_Espelho(int crzInicial, int crzFinal, const std::string& path) {
  LeituraMemoriaFiscalSerial(crzInicial, crzFinal, path, false);
  AssinaArquivoComEAD(path);
}
void TOrviECF::PafMF_LMFC_Espelho(TDateTime dataInicial, TDateTime dataFinal, const std::string& path) {
  LeituraMemoriaFiscalSerial(dataInicial, dataFinal, path, false);
  AssinaArquivoComEAD(path);
}
void TOrviECF::PafMF_LMFS_Espelho(int crzInicial, int crzFinal, const std::string& path) {
  LeituraMemoriaFiscalSerial(crzInicial, crzFinal, path, true);
  AssinaArquivoComEAD(path);
}
void TOrviECF::PafMF_LMFS_Espelho(TDateTime dataInicial, TDateTime dataFinal, const std::string& path) {
  LeituraMemoriaFiscalSerial(dataInicial, dataFinal, path, true);
  AssinaArquivoComEAD(path);
}
void TOrviECF::PafMF_MFD_Espelho(int cooInicial, int cooFinal, const std::string& path) {
  EspelhoMFD_DLL(cooInicial, cooFinal, path, kTodos);
  AssinaArquivoComEAD(path);
}
void TOrviECF::PafMF_MFD_Espelho(TDateTime dataInicial, TDateTime dataFinal, const std::string& path) {
  EspelhoMFD_DLL(dataInicial, dataFinal, path, kTodos);
  AssinaArquivoComEAD(path);
}
void TOrviECF::PafMF_LMFC_Cotepe1704(int crzInicial, int crzFinal, const std::string& path) {
  ArquivoMFD_DLL(crzInicial, crzFinal, path, kTodos, TOrviECFFinalizaArqMFD::finMF, TOrviECFTipoContador::tpcCRZ);
  AssinaArquivoComEAD(path);
}
void TOrviECF::PafMF_LMFC_Cotepe1704(TDateTime dataInicial, TDateTime dataFinal, const std::string& path) {
  ArquivoMFD_DLL(dataInicial, dataFinal, path, kTodos, TOrviECFFinalizaArqMFD::finMF);
  AssinaArquivoComEAD(path);
}
void TOrviECF::PafMF_MFD_Cotepe1704(int cooInicial, int cooFinal, const std::string& path) {
  ArquivoMFD_DLL(cooInicial, cooFinal, path, kTodos, TOrviECFFinalizaArqMFD::finMFD, TOrviECFTipoContador::tpcCOO);
  AssinaArquivoComEAD(path);
}
void TOrviECF::PafMF_MFD_Cotepe1704(TDateTime dataInicial, TDateTime dataFinal, const std::string& path) {
  ArquivoMFD_DLL(dataInicial, dataFinal, path, kTodos, TOrviECFFinalizaArqMFD::finMFD);
  AssinaArquivoComEAD(path);
}
void TOrviECF::GerarNotaGaucha(TDateTime dataInicial, TDateTime dataFinal, const std::string& path) {
  ArquivoMFD_DLL(dataInicial, dataFinal, path, kTodos, TOrviECFFinalizaArqMFD::finTDM);
  AssinaArquivoComEAD(path);
}
void TOrviECF::PafMF_GerarCAT52(TDateTime dataInicial, TDateTime dataFinal, const std::string& dirArquivos) {
  ecf_->PafMF_GerarCAT52(dataInicial, dataFinal, sys::IncludeTrailingPathDelimiter(dirArquivos), "");
}

void TOrviECF::AssinaImagemBinaria(const std::string& path, bool assinar, const char* tipo) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec))
    throw fiscal::paf::EOrviEADException(std::string("Arquivo ") + tipo + ": \"" + path + "\" não foi gerado");
  if (!assinar) return;
  std::string ead = "EAD" + EADEmUso().CalcularEADArquivo(path) + "\r\n";
  std::string txt = sys::ChangeFileExt(path, ".TXT");
  std::ofstream f(txt, std::ios::binary | std::ios::trunc);
  f << ead;
  if (!f.flush()) throw EOrviECFErro("Erro ao gravar o arquivo: " + txt);
}

void TOrviECF::PafMF_ArqMF_Binario(const std::string& path, bool assinar) {
  if (!ativo_) throw EOrviECFNaoInicializado("Componente OrviECF não está Ativo");
  ArquivoMF_Binario_DLL(path);
  AssinaImagemBinaria(path, assinar, "MF");
}

void TOrviECF::PafMF_ArqMFD_Binario(const std::string& path, TDateTime dataInicial, TDateTime dataFinal, bool assinar) {
  if (!ativo_) throw EOrviECFNaoInicializado("Componente OrviECF não está Ativo");
  if (dataInicial != 0 && dataFinal != 0)
    ArquivoMFD_Binario_DLL(path, dataInicial, dataFinal);
  else
    ArquivoMFD_Binario_DLL(path);
  AssinaImagemBinaria(path, assinar, "MFD");
}

// ---- reports ------------------------------------------------------------------------

void TOrviECF::PafMF_RelMeiosPagamento(TOrviECFFormasPagamento& formas, const std::string& titulo, int indice) {
  numSerieCache_.clear();
  DoVerificaValorGT();
  std::vector<std::string> l = {""};
  if (indice < 1)
    for (const char* s : {"</linha_dupla>", "<ce>MEIOS DE PAGAMENTO</ce>", "</linha_dupla>", ""}) l.push_back(s);
  bool temTitulo = !util::Trim(titulo).empty();
  if (temTitulo) l.push_back(Centro(titulo));

  formas.Ordenar();
  TOrviECFFormasPagamento dia, geral;
  for (const auto& f : formas) Acumula(dia, *f, false);
  dia.Ordenar();
  TDateTime atual = 0;
  double subtotal = 0;
  auto fechaDia = [&] {
    l.push_back("</linha_simples>");
    l.push_back("Sub-Total                           " + Valor(",0.00", subtotal, 12));
    l.push_back("");
    l.push_back("");
    subtotal = 0;
  };
  for (const auto& f : dia) {
    if (f->Data != atual) {
      if (atual > 0) fechaDia();
      atual = f->Data;
      if (atual > 0) {
        l.push_back("");
        l.push_back("<n>DATA DE ACUMULAÇÃO: " + sys::FormatDateTime("dd/mm/yyyy", atual) + "</n>");
      }
      l.push_back("Identificação   Tipo                    Valor R$");
      l.push_back(std::string(15, '-') + " " + std::string(19, '-') + " " + std::string(12, '-'));
    }
    l.push_back(Esq(f->Descricao, 15) + " " + Esq(f->TipoDoc, 19) + " " + Valor(",0.00", f->Total, 12));
    subtotal += f->Total;
    Acumula(geral, *f, false);
  }
  fechaDia();

  l.push_back("");
  l.push_back(Centro("TOTAL GERAL"));
  if (temTitulo) l.push_back(Centro(titulo));
  l.push_back("");
  l.push_back("Identificação                           Valor R$");
  l.push_back(std::string(27, '-') + " " + std::string(20, '-'));
  dia.Clear();
  geral.Ordenar();
  for (const auto& f : geral) {
    f->Data = 0;
    Acumula(dia, *f, true);
  }
  dia.Ordenar();
  double total = 0;
  for (const auto& f : dia) {
    l.push_back(Esq(f->Descricao, 27) + " " + Valor(",0.00", f->Total, 20));
    total += f->Total;
  }
  l.push_back("</linha_simples>");
  l.push_back("TOTAL                " + Valor(",0.00", total, 27));
  l.push_back("");
  RelatorioGerencial(l, 1, indice);
}

void TOrviECF::PafMF_RelDAVEmitidos(TOrviECFDAVs& davs, const std::string& titulo, int indice) {
  std::vector<std::string> l = {""};
  if (indice < 1)
    for (const char* s : {"</linha_dupla>", "<ce>DAV EMITIDOS</ce>", "</linha_dupla>", ""}) l.push_back(s);
  if (!util::Trim(titulo).empty()) {
    l.push_back(Centro(titulo));
    l.push_back("");
  }
  l.push_back("NUMERO  TITULO  EMISSAO COO_DAV COO_CUP VL.TOTAL");
  l.push_back("</linha_simples>");
  davs.Ordenar();
  auto colunas = static_cast<std::size_t>(std::max(ecf_->Colunas(), 28));
  sys::FormatSettings br;  // the amounts always read "1.234,50"
  for (const auto& d : davs) {
    l.push_back(Dir(d->Numero, 13) + " " + Esq(d->Titulo, colunas - 14));
    l.push_back(sys::FormatDateTime("dd/mm/yyyy", d->DtEmissao) + " " + Seis(d->COO_Dav) + " " + Seis(d->COO_Cupom) +
                " R$ " + Dir(sys::FormatFloat(",#0.00", d->Valor, br), colunas - 28));
    l.push_back("");
  }
  l.push_back("</linha_simples>");
  l.push_back(std::to_string(davs.Count()) + " DAV listado(s)");
  RelatorioGerencial(l, 1, indice);
}

void TOrviECF::PafMF_RelIdentificacaoPafECF(const TOrviECFIdentificacaoPAF* ident, int indice) {
  numSerieCache_.clear();
  DoVerificaValorGT();
  if (!ident) {
    if (!aac_) throw EOrviECFErro("IdentificacaoPaf não informado");
    ident = &aac_->IdentPAF();
  }
  const TOrviECFIdentificacaoPAF& i = *ident;
  std::vector<std::string> l = {""};
  if (indice <= 0)
    for (const char* s : {"</linha_dupla>", "<ce>IDENTIFICACAO DO PAF-ECF</ce>", "</linha_dupla>", ""}) l.push_back(s);
  auto semPasta = [](const std::string& n) { return sys::ExtractFileName(n); };
  std::vector<std::string> corpo = {
      "</linha_dupla>", "LAUDO NUMERO: <n>" + i.NumeroLaudo + "</n>",
      "EMISSÃO DO LAUDO: <n>" + sys::FormatDateTime("dd/mm/yyyy", i.DataLaudo) + "</n>", "</linha_dupla>", "",
      "<n>EMPRESA DESENVOLVEDORA</n>", "</linha_simples>", "CNPJ........: " + i.Empresa.CNPJ(),
      "Razao Social: " + i.Empresa.RazaoSocial, "Endereco....: " + i.Empresa.Endereco,
      "Cidade/UF...: " + i.Empresa.Cidade + "/" + i.Empresa.Uf, "CEP.........: " + i.Empresa.Cep,
      "Telefone....: " + i.Empresa.Telefone, "Contato.....: " + i.Empresa.Contato, "",
      "<n>IDENTIFICACAO DO PAF-ECF</n>", "</linha_simples>", "Nome Comerc.: " + i.Paf.Nome,
      "Versao......: " + i.Paf.Versao(), "Princ. Exec.: " + semPasta(i.Paf.PrincipalExe.Nome()),
      "MD-5........: " + i.Paf.PrincipalExe.MD5(), "", "<n>OUTROS ARQUIVOS UTILIZADOS</n>", "</linha_simples>"};
  l.insert(l.end(), corpo.begin(), corpo.end());
  for (const auto& a : i.OutrosArquivos) {
    l.push_back(semPasta(a->Nome()));
    l.push_back("MD-5: " + a->MD5());
    l.push_back("");
  }
  for (const std::string& s :
       {std::string(), std::string("<n>ARQ. LISTA AUTENTICADOS</n>"), std::string("</linha_simples>"),
        semPasta(i.ArquivoListaAutenticados.Nome()), "MD-5: " + i.ArquivoListaAutenticados.MD5(), std::string(),
        std::string("<n>VERSAO ER-PAF-ECF</n>"), std::string("</linha_simples>"), "ER-PAF-ECF..: " + i.VersaoER,
        std::string(), std::string("<n>ECFS AUTORIZADOS</n>"), std::string("</linha_simples>")})
    l.push_back(s);
  for (const auto& e : i.ECFsAutorizados) l.push_back(e->NumeroSerie);
  RelatorioGerencial(l, 1, indice);
}

void TOrviECF::PafMF_RelParametrosConfiguracao(const std::string& perfilRequisitos, int indice) {
  numSerieCache_.clear();
  DoVerificaValorGT();
  RelatorioGerencial({"</linha_dupla>", "<ce>PARÂMETROS DE CONFIGURAÇÃO</ce>", "</linha_dupla>", "",
                      "Perfil de Requisitos Configurado: " + perfilRequisitos},
                     1, indice);
}

void TOrviECF::PafMF_RelParametrosConfiguracao(const TOrviECFInfoPaf* info, int indice) {
  numSerieCache_.clear();
  DoVerificaValorGT();
  int v = 0;
  if (!info) {
    if (!aac_) throw EOrviECFErro("Parâmetros de configuração do Paf-ECF não informados");
    info = &aac_->IdentPAF().Paf;
    v = sys::StrToIntDef(util::OnlyNumbers(aac_->IdentPAF().VersaoER), 0);
  }
  const TOrviECFInfoPaf& p = *info;
  std::vector<std::string> l = {"</linha_dupla>", "<ce>PARÂMETROS DE CONFIGURAÇÃO</ce>", "</linha_dupla>", ""};
  if (v >= 201) {
    l.push_back("Perfil de Requisitos Configurado: " + p.PerfilRequisitos + " - UF: " + p.UFContribuinte);
    RelatorioGerencial(l, 1, indice);
    return;
  }
  int colunas = std::max(ecf_->Colunas(), 26);
  for (const char* nota : {"Todas as parametrizações relacionadas neste relatório são de configuração inacessível ao "
                           "usuário do PAF-ECF.",
                           "A ativação ou não destes parâmetros é determinada pela unidade federada e somente pode "
                           "ser feita pela intervenção da empresa desenvolvedora do PAF-ECF."})
    for (const std::string& s : QuebraLinhas(nota, colunas)) l.push_back(s);
  l.push_back("");
  auto a = static_cast<std::size_t>(colunas - 25), b = static_cast<std::size_t>(colunas - 3);
  auto rot = [&](const std::string& r, std::size_t w, const std::string& valor) {
    l.push_back(util::PadRight(r, w, '.') + valor);
  };
  auto sn = [](bool x) { return std::string(x ? ": S" : ": N"); };
  auto linhas = [&](std::initializer_list<const char*> ls) {
    for (const char* s : ls) l.push_back(s);
  };
  const char* func[] = {": Stand-Alone", ": Em Rede", ": Parametrizável"};
  const char* des[] = {": Comercializável", ": Exclusivo-Próprio", ": Exclusivo-Terceirizado"};
  const char* integ[] = {": Retaguarda", ": Sistema PED", ": Ambos", ": Não Integrado"};
  linhas({"<n>IDENTIFICAÇÃO E CARACTERISTICAS DO</n>", "<n>PROGRAMA APLICATIVO FISCAL</n>", "</linha_simples>"});
  rot("Nome Comercial", a, ": " + p.Nome);
  rot("Versão", a, ": " + p.Versao());
  rot("Ling. Programação", a, ": " + p.Linguagem);
  rot("Sist. Operacional", a, ": " + p.SistemaOperacional);
  rot("Banco de Dados.", a, ": " + p.BancoDados);
  l.push_back("");
  linhas({"<n>FUNCIONALIDADES</n>", "</linha_simples>"});
  rot("Tipo de Funcionamento", a, func[static_cast<int>(p.TipoFuncionamento)]);
  rot("Tipo de Desenvolvimento", a, des[static_cast<int>(p.TipoDesenvolvimento)]);
  rot("Integração com PAF-ECF", a, integ[static_cast<int>(p.IntegracaoPAFECF)]);
  l.push_back("");
  linhas({"<n>PARÂMETROS PARA NÃO CONCOMITÂNCIA</n>", "</linha_simples>", "<n>Req IV</n>",
          "ITEM 2: Realiza registros de pré-venda"});
  rot("conforme definido no inciso II do art. 1º", b, sn(p.RealizaPreVenda));
  linhas({"ITEM 3: Emitir DAV, impresso em equip. não"});
  rot("fiscal, conf. defin. no inciso III do art.1º", b, sn(p.RealizaDAVNaoFiscal));
  linhas({"ITEM 4: Emite DAV, impresso no ECF, como", "Relat. Ger.,conforme defin. no inciso"});
  rot("III do art.1º", b, sn(p.RealizaDAVECF));
  linhas({"ITEM 6: Registro de lançamento de mesa ou"});
  rot("conta de cliente", b, sn(p.RealizaLancamentoMesa));
  linhas({"<n>Req VI</n>", "ITEM 2: imprime o DAV conforme o modelo"});
  rot("constante no Anexo II", b, sn(p.DAVConfAnexoII));
  l.push_back("");
  linhas({"<n>OFICINA DE CONSERTO</n>", "</linha_simples>", "<n>Req. XLI</n>"});
  rot("ITEM 1: Emite DAV-OS para serviços", b, sn(p.RealizaDAVOS));
  l.push_back("");
  linhas({"<n>APLICAÇÕES ESPECIAIS</n>", "</linha_simples>", "<n>Req. VII</n>", "ITEM 20: Tabela de Indice Técnico"});
  rot("de Producao", b, sn(p.IndiceTecnicoProd));
  linhas({"<n>Req. XXXVII</n>"});
  rot("ITEM 1: Bar,Restaurante e Similares", b, sn(p.BarSimilarECFRestaurante));
  linhas({"<n>Req. XXXVIII-A</n>"});
  rot("ITEM 1: Bar,Restaurante e Similar c/ balança", b, sn(p.BarSimilarBalanca));
  linhas({"<n>Req. XXXIX</n>", "ITEM 1: Usa impressora não fiscal no ambiente"});
  rot("ambiente de produção", b, sn(p.UsaImpressoraNaoFiscal));
  linhas({"<n>Req. XL</n>", "ITENS 1 e 2: Imprime DAV descriminando a"});
  rot("fórmula manipulada", b, sn(p.DAVDiscrFormula));
  l.push_back("");
  linhas({"<n>REVENDA COMBUSTÍVEL</n>", "</linha_simples>", "<n>Req. XXXII</n>",
          "ITEM 1: Acumula por dia, o volume de cada"});
  rot("combustível", b, sn(p.AcumulaVolumeDiario));
  linhas({"ITEM 2: Armazena os encerrantes inicial"});
  rot("e final a cada abastecimento", b, sn(p.ArmazenaEncerranteIniFinal));
  linhas({"<n>REQ XXXIII</n>", "ITENS 1 e 2: Emite controle de encerrantes"});
  rot("após a Redução Z e Leitura X", b, sn(p.EmiteContrEncerrAposREDZLEIX));
  linhas({"<n>REQ XXXV</n>"});
  rot("ITEM 1: PAF integrado com bombas", b, sn(p.IntegradoComBombas));
  linhas({"ITEM 3: Cria um abastecimento em caso de"});
  rot("divergência de encerrantes", b, sn(p.CriaAbastDivergEncerrante));
  linhas({"<n>Requisito XXXVI-A</n>", "ITEM 1: impede registro venda com valor"});
  rot("zerado ou negativo", b, sn(p.ImpedeVendaVlrZero));
  linhas({"<n>REQ XXXVI-B</n>", "ITENS 1, 2, 3 e 4: possui cadastro da(s)"});
  rot("placa(s) da(s) bomba(s)", b, sn(p.CadastroPlacaBomba));
  l.push_back("");
  linhas({"<n>CRITÉRIOS POR UNIDADE FEDERADA</n>", "</linha_simples>", "<n>Req. XVII</n>",
          "ITEM 1 alinea b: emissão de documento"});
  rot("fiscal por PED", b, sn(p.EmitePED));
  linhas({"<n>REQ XVIII</n>", "ITEM 1 - Tela de Consulta de Produtos"});
  rot("Alinea a: Totalização dos valores da lista", b, sn(p.TotalizaValoresLista));
  rot("Alinea b: Transf. das info em Pré-venda", b, sn(p.TransfPreVenda));
  rot("Alinea c: Transf. das info em DAV", b, sn(p.TransfDAV));
  linhas({"<n>REQ. XXII</n>"});
  rot("ITEM 7 Alinea b: Recompõe valor GT", b, sn(p.RecompoeGT));
  rot("ITEM 8 Recompõe Número Série", b, sn(p.RecompoeNumSerie));
  linhas({"<n>Req. VIII-A</n>"});
  rot("ITEM 2 : MINAS LEGAL", b, sn(p.MinasLegal));
  rot("ITEM 2A: CUPOM MANIA", b, sn(p.CupomMania));
  rot("ITEM 2B: NOTA LEGAL", b, sn(p.NotaLegalDF));
  rot("ITEM 2C: PARAIBA LEGAL", b, sn(p.ParaibaLegal));
  linhas({"<n>REQUISITO XIV</n>"});
  rot("ITEM 4: TROCO EM CARTÃO", b, sn(p.TrocoEmCartao));
  l.push_back("");
  RelatorioGerencial(l, 1, indice);
}

}  // namespace devices::ecf
