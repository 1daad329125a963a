// FiscNET printers as their manual gives them: the model row, the return codes that mean
// paper out, the indicator bits, the commands with their named parameters, and the values of
// the fiscal-state and last-document registers. The command line "{counter;Name;Param=value ...;length}"
// is built by TOrviECFFiscNETComando.
#include <platform/device/params.h>

#include "fiscnet.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloFiscNET() {
  static const auto p = [] {
    using C = TOrviECFClasseErro;
    using S = TOrviECFSinal;
    namespace dev = platform::device;
    auto d = std::make_shared<TOrviECFProtocolo>();
    d->Modelo = {.HandShake = dev::THandShake::hsRTS_CTS,
                 .Baud = 115200,
                 .Paridade = dev::TParity::pEven,
                 .Colunas = 57,
                 .ModeloStr = "FiscNET",
                 .MFD = true,
                 .Termica = true,
                 .ConsumidorRodape = true,
                 .PaginaDeCodigo = 850};
    // A return code above 0 is an error; its text comes in the answer (NomeErro, Circunstancia).
    d->Status.PrefixoErro = "Erro retornado pela Impressora: %s\r\n\r\n";
    d->Status.ErroDesconhecido = "Erro: %d - ";
    d->Status.Erros = {
        {7003, C::FimDePapel, "FIM DE PAPEL"},
        {7004, C::FimDePapel, "FIM DE PAPEL"},
        {15011, C::FimDePapel, "ErroMFDSemPapel"},
    };
    // A parameter goes as Name=value: its Valor is both the name on the line and the value's
    // key; a value the driver does not give is a parameter left out. Texts go quoted and
    // escaped, numbers with a decimal comma and up to four decimals, dates between "#".
    using T = TOrviECFTipoParametro;
    d->Formatos = {
        {"Texto", {.Tipo = T::Texto}},
        {"Identificacao", {.Tipo = T::Texto, .Maximo = 29}},
        {"NomeConsumidor", {.Tipo = T::Texto, .Maximo = 30}},
        {"Endereco", {.Tipo = T::Texto, .Maximo = 80}},
        {"CodProduto", {.Tipo = T::Texto, .Maximo = 48}},
        {"NomeProduto", {.Tipo = T::Texto, .Maximo = 200}},
        {"Unidade", {.Tipo = T::Texto, .Largura = 2}},
        {"Inteiro", {.Tipo = T::Numero}},
        {"Passos", {.Tipo = T::Numero, .Fator = 30}},
        {"Valor", {.Tipo = T::Numero, .Decimais = 4}},
        {"Hora", {.Tipo = T::Data, .Mascara = "hh:nn:ss"}},
        {"Data", {.Tipo = T::Data, .Mascara = "dd/mm/yyyy"}},
        {"Logico", {.Tipo = T::Logico, .Verdadeiro = "t", .Falso = "f"}},
        {"DescricaoMeioPagamento", {.Tipo = T::Texto, .Maximo = 80}},
        {"NomeMeioPagamento", {.Tipo = T::Texto, .Maximo = 16}},
    };
    const std::vector<TOrviECFParametro> consumidor = {
        {"IdConsumidor", "Identificacao"}, {"NomeConsumidor", "NomeConsumidor"}, {"EnderecoConsumidor", "Endereco"}};
    auto comando = [&](const char* nome, const char* codigo, std::vector<TOrviECFParametro> parametros, int timeOut = 0) {
      TOrviECFComando c;
      c.Nome = nome;
      c.Codigo = codigo;
      c.Parametros = std::move(parametros);
      c.TimeOut = timeOut;
      d->Comandos.push_back(std::move(c));
    };
    // The coupon.
    comando("AbreCupom", "AbreCupomFiscal", consumidor, 10);
    comando("IdentificaConsumidor", "IdentificaConsumidor", consumidor);
    comando("VendeItem", "VendeItem",
            {{"CodDepartamento", "Inteiro"},
             {"CodAliquota", "Inteiro"},
             {"CodProduto", "CodProduto"},
             {"NomeProduto", "NomeProduto"},
             {"PrecoUnitario", "Valor"},
             {"Quantidade", "Valor"},
             {"Unidade", "Unidade"}});
    comando("AcresceItem", "AcresceItemFiscal",
            {{.Fixo = "Cancelar=f"}, {"NumItem", "Inteiro"}, {"ValorPercentual", "Valor"}, {"ValorAcrescimo", "Valor"}});
    comando("CancelaAcrescimoItem", "AcresceItemFiscal", {{.Fixo = "Cancelar=t"}, {"NumItem", "Inteiro"}});
    d->Comandos.push_back({.Operacao = TOrviECFOperacao::CancelaItemVendido,
                           .Codigo = "CancelaItemFiscal",
                           .Parametros = {{.Valor = "item", .Formato = "Inteiro", .Nome = "NumItem"}}});
    comando("AcresceSubtotal", "AcresceSubtotal", {{.Fixo = "Cancelar=f"}, {"ValorAcrescimo", "Valor"}});
    comando("PagaCupom", "PagaCupom",
            {{"CodMeioPagamento", "Inteiro"}, {"TextoAdicional", "Texto"}, {"Valor", "Valor"}});
    comando("ImprimeTexto", "ImprimeTexto", {{"TextoLivre", "Texto"}});
    comando("EncerraDocumento", "EncerraDocumento", {{"Operador", "Texto"}});
    comando("FechaRelatorio", "EncerraDocumento", {{.Valor = "operador", .Formato = "Texto", .Nome = "Operador"}}, 5);
    comando("CancelaCupom", "CancelaCupom", {{"Operador", "Texto"}});
    comando("EstornaCreditoDebito", "EstornaCreditoDebito", {{"COO", "Inteiro"}});
    // The non-fiscal receipt and the linked receipt.
    // The receipt's consumer comes with the operation's names.
    comando("AbreNaoFiscal", "AbreCupomNaoFiscal",
            {{.Valor = "documento", .Formato = "Identificacao", .Nome = "IdConsumidor"},
             {.Valor = "nome", .Formato = "NomeConsumidor", .Nome = "NomeConsumidor"},
             {.Valor = "endereco", .Formato = "Endereco", .Nome = "EnderecoConsumidor"}},
            5);
    comando("ItemNaoFiscal", "EmiteItemNaoFiscal",
            {{.Valor = "comprovante", .Formato = "Inteiro", .Nome = "CodNaoFiscal"},
             {.Valor = "valor", .Formato = "Valor", .Nome = "Valor"}},
            5);
    comando("AbreCreditoDebito", "AbreCreditoDebito",
            {{"CodMeioPagamento", "Inteiro"}, {"COO", "Inteiro"}, {"Valor", "Valor"}}, 5);
    // Reports and readings; the X reading goes to the paper ("I") or to the computer ("S"),
    // whose text LeImpressao hands over piece by piece.
    comando("LeituraX", "EmiteLeituraX", {{"Destino", "Texto"}, {"Operador", "Texto"}});
    comando("ReducaoZ", "EmiteReducaoZ", {{"Hora", "Hora"}, {"Operador", "Texto"}}, 900);
    comando("LeImpressao", "LeImpressao", {});
    comando("LeGerencial", "LeGerencial", {{"CodGerencial", "Inteiro"}});
    comando("DefineGerencial", "DefineGerencial",
            {{"CodGerencial", "Inteiro"}, {"DescricaoGerencial", "Texto"}, {"NomeGerencial", "Texto"}});
    comando("AbreGerencial", "AbreGerencial", {{"CodGerencial", "Inteiro"}}, 5);
    // The fiscal memory by dates or by reductions, and the detail memory by dates or by COO,
    // printed ("I") or sent to the computer ("S"); a range by dates leaves its counters out and
    // one by counters its dates. TipoDocumento lists the document codes ("" all).
    comando("LeituraMFPorData", "EmiteLeituraMF",
            {{.Valor = "fim", .Formato = "Data", .Nome = "DataFinal"},
             {.Valor = "inicio", .Formato = "Data", .Nome = "DataInicial"},
             {"Destino", "Texto"},
             {.Valor = "simplificada", .Formato = "Logico", .Nome = "LeituraSimplificada"},
             {.Valor = "operador", .Formato = "Texto", .Nome = "Operador"}});
    comando("LeituraMFPorReducao", "EmiteLeituraMF",
            {{"Destino", "Texto"},
             {.Valor = "simplificada", .Formato = "Logico", .Nome = "LeituraSimplificada"},
             {.Valor = "operador", .Formato = "Texto", .Nome = "Operador"},
             {.Valor = "fim", .Formato = "Inteiro", .Nome = "ReducaoFinal"},
             {.Valor = "inicio", .Formato = "Inteiro", .Nome = "ReducaoInicial"}});
    comando("LeituraMFD", "EmiteLeituraFitaDetalhe",
            {{"COOFinal", "Inteiro"},
             {"COOInicial", "Inteiro"},
             {"DataFinal", "Data"},
             {"DataInicial", "Data"},
             {"Destino", "Texto"},
             {"TipoDocumento", "Texto"}});
    // The registers, each kind read by its own command naming it; the answer holds its value
    // (ValorInteiro, ValorMoeda, ValorTexto, ValorData, ValorHora, and the indicator's values).
    comando("LeInteiro", "LeInteiro", {{"NomeInteiro", "Texto"}});
    comando("LeMoeda", "LeMoeda", {{"NomeDadoMonetario", "Texto"}});
    comando("LeTexto", "LeTexto", {{"NomeTexto", "Texto"}});
    comando("LeIndicador", "LeIndicador", {{"NomeIndicador", "Texto"}});
    comando("LeData", "LeData", {{"NomeData", "Texto"}});
    comando("LeHora", "LeHora", {{"NomeHora", "Texto"}});
    for (TOrviECFComando& c : d->Comandos) {
      const auto valor = [&c](const char* nome) { c.Campos.push_back({.Nome = nome, .Nomeado = true}); };
      if (c.Nome == "LeInteiro") valor("ValorInteiro");
      if (c.Nome == "LeMoeda") valor("ValorMoeda");
      if (c.Nome == "LeTexto") valor("ValorTexto");
      if (c.Nome == "LeData") valor("ValorData");
      if (c.Nome == "LeHora") valor("ValorHora");
      if (c.Nome == "LeIndicador") valor("ValorNumericoIndicador"), valor("ValorTextoIndicador");
    }
    // The tables, read entry by entry.
    comando("LeAliquota", "LeAliquota", {{"CodAliquotaProgramavel", "Inteiro"}});
    comando("LeMeioPagamento", "LeMeioPagamento", {{"CodMeioPagamentoProgram", "Inteiro"}});
    comando("LeNaoFiscal", "LeNaoFiscal", {{"CodNaoFiscal", "Inteiro"}});
    // Their programming: a code of -1 (or none) takes the first free one; AliquotaICMS on is
    // ICMS, off ISS; TipoNaoFiscal on an entry, off a withdrawal.
    comando("DefineAliquota", "DefineAliquota",
            {{"AliquotaICMS", "Logico"},
             {"CodAliquotaProgramavel", "Inteiro"},
             {"DescricaoAliquota", "Texto"},
             {"PercentualAliquota", "Valor"}});
    comando("DefineMeioPagamento", "DefineMeioPagamento",
            {{"CodMeioPagamentoProgram", "Inteiro"},
             {"DescricaoMeioPagamento", "DescricaoMeioPagamento"},
             {"NomeMeioPagamento", "NomeMeioPagamento"},
             {"PermiteVinculado", "Logico"}});
    comando("DefineNaoFiscal", "DefineNaoFiscal",
            {{"CodNaoFiscal", "Inteiro"},
             {"DescricaoNaoFiscal", "Texto"},
             {"NomeNaoFiscal", "Texto"},
             {"TipoNaoFiscal", "Logico"}});
    // Paper, drawer, clock and recovery.
    // The paper is fed in steps, 30 a line.
    comando("AvancaPapel", "AvancaPapel", {{.Valor = "avanco", .Formato = "Passos", .Nome = "Avanco"}});
    comando("CortaPapel", "CortaPapel", {{.Valor = "parcial", .Formato = "Inteiro", .Nome = "TipoCorte"}});
    comando("AbreGaveta", "AbreGaveta", {});
    comando("HorarioVerao", "AcertaHorarioVerao", {{.Valor = "entrando", .Formato = "Inteiro", .Nome = "EntradaHV"}});
    comando("Reinicializa", "ReinicializaEquipamento", {});
    // The cheque's endorsement, and a text register written (the PAF's identification).
    comando("ChancelaCheque", "ChancelaCheque", {});
    comando("EscreveTexto", "EscreveTexto", {{"NomeTexto", "Texto"}, {"ValorTexto", "Texto"}});
    // What the makers' memory-file libraries return (DLLG2_Gerador.dll, Leitura.dll, ATO17.dll).
    d->TabelasErro = {{.Nome = "biblioteca",
                       .Erros = {{-1, C::Erro, "Erro ao executar comando EmiteLeituraX."},
                                 {-2, C::Erro, "Erro ao executar comando EmiteLeituraMF."},
                                 {-3, C::Erro, "Erro ao executar comando EmiteLeituraFitaDetalhe."},
                                 {-4, C::Erro, "Comando Inexistente."},
                                 {-5, C::Erro, "Erro ao obter dados de impressão."},
                                 {-6, C::Erro, "Erro ao acessar o arquivo."},
                                 {-7, C::Erro, "Erro ao executar comando.Data inválida."},
                                 {-8, C::Erro, "Não existe redução executada na data informada."},
                                 {-9, C::Erro, "Modelo não permitido."},
                                 {-10, C::Erro, "Comando inválido."},
                                 {-11, C::Erro, "Biblioteca não foi encontrada."},
                                 {-12, C::Erro, "Sem Sinal de CTS."},
                                 {-13, C::Erro, "Nome do arquivo inválido"},
                                 {-14, C::Erro, "Intervalo de data não permitido"},
                                 {-15, C::Erro, "Caminho de origem não permitido."},
                                 {-16, C::Erro, "Caminho de destino não permitido."},
                                 {-17, C::Erro, "Erro Desconhecido."}}}};
    // The readers: registers by name. Counters zero-filled, amounts with a decimal comma,
    // indicators on at "1"; the numbers of the ECF and the shop and the firmware read once.
    using I = TOrviECFInformacao;
    using Cv = TOrviECFConversao;
    // A register's reader: the command of its kind, the register's name, the value the answer names.
    auto registrador = [](I i, const char* comando, const char* parametro, const char* nome, const char* campo) {
      return TOrviECFLeitor{.Informacao = i, .Comando = comando, .Valores = {{parametro, std::string(nome)}}, .Campo = campo};
    };
    auto inteiro = [&](I i, const char* nome, int digitos, bool memoriza = false) {
      TOrviECFLeitor l = registrador(i, "LeInteiro", "NomeInteiro", nome, "ValorInteiro");
      l.Conversao = digitos > 0 ? Cv::Zeros : Cv::Inteiro;
      l.Digitos = digitos;
      l.Memoriza = memoriza;
      return l;
    };
    auto texto = [&](I i, const char* nome, bool bruto = true, bool memoriza = false) {
      TOrviECFLeitor l = registrador(i, "LeTexto", "NomeTexto", nome, "ValorTexto");
      l.Bruto = bruto;
      l.Memoriza = memoriza;
      return l;
    };
    auto moeda = [&](I i, const char* nome) {
      TOrviECFLeitor l = registrador(i, "LeMoeda", "NomeDadoMonetario", nome, "ValorMoeda");
      l.Conversao = Cv::Valor;
      l.Casas = 6;
      l.SeparadorDecimal = ',';
      return l;
    };
    auto indicador = [&](I i, const char* nome) {
      TOrviECFLeitor l = registrador(i, "LeIndicador", "NomeIndicador", nome, "ValorNumericoIndicador");
      l.Conversao = Cv::Igual;
      l.Valor = "1";
      l.Bruto = true;
      return l;
    };
    d->Leitores = {
        inteiro(I::NumCupom, "COO", 6),
        inteiro(I::NumECF, "ECF", 5, true),
        inteiro(I::NumLoja, "Loja", 3, true),
        inteiro(I::NumReducoesZRestantes, "CRZRestantes", 6),
        inteiro(I::UsuarioAtual, "ContadorProprietarios", 3),
        inteiro(I::NumCRO, "CRO", 6),
        inteiro(I::NumCCF, "CCF", 6),
        inteiro(I::NumGNF, "GNF", 6),
        inteiro(I::NumGRG, "GRG", 6),
        inteiro(I::NumCDC, "CDC", 6),
        inteiro(I::NumCFC, "CFC", 6),
        inteiro(I::NumCRZ, "CRZ", 6),
        inteiro(I::NumCOOInicial, "COOInicioDia", 6),
        inteiro(I::NumUltItem, "ContadorDocUltimoItemVendido", 0),
        texto(I::NumSerie, "NumeroSerieECF", false),
        texto(I::NumSerieMFD, "NumeroSerieMFD"),
        texto(I::NumVersao, "VersaoSW", true, true),
        texto(I::CNPJ, "CNPJ"),
        texto(I::IE, "IE"),
        texto(I::IM, "IM"),
        texto(I::Cliche, "Cliche"),
        texto(I::PAF, "TextoLivre"),
        moeda(I::Subtotal, "TotalDocLiquido"),
        moeda(I::TotalPago, "TotalDocValorPago"),
        moeda(I::GrandeTotal, "GT"),
        moeda(I::VendaBruta, "TotalDiaVendaBruta"),
        moeda(I::TotalTroco, "TotalDiaTroco"),
        moeda(I::TotalAcrescimos, "TotalDiaAcrescimos"),
        moeda(I::TotalCancelamentos, "TotalDiaCancelamentosIcms"),
        moeda(I::TotalDescontos, "TotalDiaDescontos"),
        moeda(I::TotalSubstituicaoTributaria, "TotalDiaSubstituicaoTributariaICMS"),
        moeda(I::TotalNaoTributado, "TotalDiaNaoTributadoICMS"),
        moeda(I::TotalIsencao, "TotalDiaIsencaoICMS"),
        moeda(I::TotalAcrescimosISSQN, "TotalDiaAcrescimosISSQN"),
        moeda(I::TotalCancelamentosISSQN, "TotalDiaCancelamentosISSQN"),
        moeda(I::TotalDescontosISSQN, "TotalDiaDescontosISSQN"),
        moeda(I::TotalIsencaoISSQN, "TotalDiaIsencaoISSQN"),
        moeda(I::TotalNaoTributadoISSQN, "TotalDiaNaoTributadoISSQN"),
        moeda(I::TotalSubstituicaoTributariaISSQN, "TotalDiaSubstituicaoTributariaISSQN"),
        moeda(I::TotalAcrescimosOPNF, "TotalDiaAcrescimosNaoFiscais"),
        moeda(I::TotalCancelamentosOPNF, "TotalDiaCancelamentosNaoFiscais"),
        moeda(I::TotalDescontosOPNF, "TotalDiaDescontosNaoFiscais"),
        indicador(I::GavetaAberta, "SensorGaveta"),
        indicador(I::ChequePronto, "SensorCheque"),
        indicador(I::PoucoPapel, "SensorPoucoPapel"),
        indicador(I::HorarioVerao, "HorarioVerao"),
        // ISS discounts when the register is 15; a printer without it (ErroProtNomeRegistrador) takes none.
        [&] {
          TOrviECFLeitor l = registrador(I::ParamDescontoISSQN, "LeInteiro", "NomeInteiro", "PermiteISS", "ValorInteiro");
          l.Conversao = Cv::Igual;
          l.Valor = "15";
          l.Recusa = "ErroProtNomeRegistrador";
          return l;
        }(),
    };
    // The text of the last Z ("DadosUltimaReducaoZ"), amounts in cents, at the places of its
    // two layouts (counted from 1): the 468-character one and the longer one, whose rates'
    // totals stand by the rate's code and which adds the non-fiscal totals and counters.
    TOrviECFRegistrador z468{.Codigo = "DadosUltimaReducaoZ468"}, z{.Codigo = "DadosUltimaReducaoZ"};
    for (TOrviECFRegistrador* r : {&z468, &z})
      r->Campos = {CampoNaPosicao("GrandeTotal", 3, 18), CampoNaPosicao("Cancelamentos", 21, 14),
                   CampoNaPosicao("Descontos", 35, 14)};
    const auto repete = [](TOrviECFRegistrador& r, const std::string& nome, int n, int posicao, int tamanho, int passo) {
      for (int i = 0; i < n; ++i) r.Campos.push_back({nome + std::to_string(i), posicao - 1 + i * passo, tamanho});
    };
    z468.Campos.insert(z468.Campos.end(),
                       {CampoNaPosicao("Acrescimos", 63, 14), CampoNaPosicao("VendaBruta", 77, 14),
                        CampoNaPosicao("SubstituicaoTributaria", 395, 14), CampoNaPosicao("Isento", 409, 14),
                        CampoNaPosicao("NaoTributado", 423, 14), CampoNaPosicao("COO", 451, 6),
                        CampoNaPosicao("Data", 463, 6)});
    repete(z468, "Aliquota", 16, 155, 14, 14);
    z.Campos.insert(z.Campos.end(),
                    {CampoNaPosicao("SubstituicaoTributaria", 337, 14), CampoNaPosicao("Isento", 351, 14),
                     CampoNaPosicao("NaoTributado", 365, 14), CampoNaPosicao("COO", 569, 6),
                     CampoNaPosicao("DataMovimento", 583, 6), CampoNaPosicao("Acrescimos", 589, 14)});
    repete(z, "Aliquota", 16, 113, 14, 14);
    repete(z, "NaoFiscal", 9, 407, 14, 14);
    repete(z, "ContadorNaoFiscal", 9, 533, 4, 4);
    d->Registradores.Lista = {z468, z};
    // The operations beyond the engine's 13 that are one command, or another operation; the
    // printer wants 100 ms after a cut.
    using A = TOrviECFAcao;
    d->Acoes = {
        {.Acao = A::AbreGaveta, .Comandos = {"AbreGaveta"}},
        {.Acao = A::AbreNaoFiscal, .Comandos = {"AbreNaoFiscal"}},
        {.Acao = A::RegistraItemNaoFiscal, .Comandos = {"ItemNaoFiscal"}},
        {.Acao = A::PulaLinhas, .Comandos = {"AvancaPapel"}},
        {.Acao = A::CortaPapel, .Comandos = {"CortaPapel"}, .PausaApos = 100},
        {.Acao = A::CancelaImpressaoCheque, .Comandos = {"ChancelaCheque"}},
        {.Acao = A::MudaHorarioVeraoPara, .Comandos = {"HorarioVerao"}},
        {.Acao = A::LinhaCupomVinculado, .Como = A::LinhaRelatorioGerencial},
        // A report is closed only while the printer is in one (nothing is sent otherwise).
        {.Acao = A::FechaRelatorio, .Comandos = {"FechaRelatorio"}, .Estado = TOrviECFEstado::estRelatorio},
        // The memory readings, printed (I) or to the computer (S): 30 s and a second more per day or
        // reduction of the range.
        {.Acao = A::LeituraMemoriaFiscalPorData, .Comandos = {"LeituraMFPorData"},
         .Valores = {{"Destino", std::string("I")}}, .TimeOut = 30, .TimeOutPorIntervalo = true},
        {.Acao = A::LeituraMemoriaFiscalPorReducao, .Comandos = {"LeituraMFPorReducao"},
         .Valores = {{"Destino", std::string("I")}}, .TimeOut = 30, .TimeOutPorIntervalo = true},
        {.Acao = A::LeituraMemoriaFiscalSerialPorData, .Comandos = {"LeituraMFPorData"},
         .Valores = {{"Destino", std::string("S")}}, .TimeOut = 30, .TimeOutPorIntervalo = true},
        {.Acao = A::LeituraMemoriaFiscalSerialPorReducao, .Comandos = {"LeituraMFPorReducao"},
         .Valores = {{"Destino", std::string("S")}}, .TimeOut = 30, .TimeOutPorIntervalo = true},
    };
    // The "Indicadores" register, read when the fiscal state is free or unknown; the first bit set wins.
    d->Status.Bytes = 1;
    d->Status.Bits = {{0, 0x20, S::Bloqueada}, {0, 0x80, S::RequerZ}};
    return std::shared_ptr<const TOrviECFProtocolo>(d);
  }();
  return p;
}

const std::vector<TOrviECFFiscNETValor<TOrviECFEstado>>& EstadosFiscaisFiscNET() {
  using E = TOrviECFEstado;
  static const std::vector<TOrviECFFiscNETValor<E>> t = {
      {1, E::estLivre},      {2, E::estVenda},      {4, E::estPagamento},  {8, E::estPagamento},
      {16, E::estPagamento}, {32, E::estRelatorio}, {64, E::estRelatorio}, {128, E::estNaoFiscal},
  };
  return t;
}

const std::vector<TOrviECFFiscNETValor<TOrviECFTipoDocumento>>& DocumentosFiscNET() {
  using D = TOrviECFTipoDocumento;
  static const std::vector<TOrviECFFiscNETValor<D>> t = {
      {1, D::docLX},
      {2, D::docRZ},
      {3, D::docCF},
      {4, D::docCNF},
      {5, D::docCNF},
      {6, D::docCNF},
      {7, D::docCFCancelamento},
      {8, D::docCFCancelamento},
      {9, D::docCNFCancelamento},
      {10, D::docCupomAdicional},
      {11, D::docLMF},
      {12, D::docCCD},
      {13, D::docCCD},
      {14, D::docCCD},
      {15, D::docRG},
      {16, D::docEstornoPagto},
      {17, D::docEstornoCCD},
  };
  return t;
}

// The codes of each kind of document a detail reading is asked for.
const std::vector<std::pair<TOrviECFTipoDocumento, const char*>>& CodigosDocumentoFiscNET() {
  using D = TOrviECFTipoDocumento;
  static const std::vector<std::pair<D, const char*>> t = {
      {D::docLX, "1"},           {D::docRZ, "2"},           {D::docCF, "3"},
      {D::docCNF, "4,5,6"},      {D::docSuprimento, "5"},   {D::docSangria, "6"},
      {D::docCFCancelamento, "7,8"}, {D::docCNFCancelamento, "9"}, {D::docCupomAdicional, "10"},
      {D::docLMF, "11"},         {D::docCCD, "12,13,14"},   {D::docRG, "15"},
      {D::docEstornoPagto, "16"}, {D::docEstornoCCD, "17"},
  };
  return t;
}

// The models of 48 columns, which take ESC "!" for their print modes; a model is found by part
// of its name.
bool Modelo48FiscNET(const std::string& modelo) {
  return !modelo.empty() &&
         std::string("X5|3202DT|ELGIN FIT|ELGIN K|URANO/1FIT LOGGER|ZPM/1FIT LOGGER").find(modelo) != std::string::npos;
}

// The print-mode tags: the bytes of the 48-column models and of the others.
const std::vector<TOrviECFFiscNETTag>& TagsFiscNET() {
  static const std::vector<TOrviECFFiscNETTag> t = {
      {"<e>", "\x1B!\x20", "\x0E"},
      {"</e>", std::string("\x1B!\x00", 3), ""},
      {"<n>", "\x1B!\x08", "\x1B" "E"},
      {"</n>", std::string("\x1B!\x00", 3), "\x1B" "F"},
  };
  return t;
}

const std::vector<std::pair<const char*, char>>& CodigosBarrasFiscNET() {
  static const std::vector<std::pair<const char*, char>> t = {{"<upca>", 0},   {"<ean13>", 2}, {"<ean8>", 3},
                                                              {"<code39>", 4}, {"<inter>", 5}, {"<codabar>", 6}};
  return t;
}

// Bold, print modes and double width, and two control bytes, as the printer may send them in a text.
const std::vector<const char*>& SequenciasImpressaoFiscNET() {
  static const std::vector<const char*> t = {"\x1B" "E1", "\x1B" "E0", "\x1B" "E",  "\x1B" "F",  "\x1B!\x28", "\x1B!\x01",
                                             "\x1B!\x02", "\x1B" "W1", "\x1B" "W0", "\x1E", "\x0C"};
  return t;
}

}  // namespace devices::ecf
