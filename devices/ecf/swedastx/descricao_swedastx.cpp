// Sweda STX printers as the maker's manual gives them: the model's port settings, the
// command frame, the error and state codes of the answer blocks with their texts and the
// information sections with their fields.
#include <utility>

#include "devices/ecf/swedastx/swedastx.h"

namespace devices::ecf {

namespace dev = platform::device;
using C = TOrviECFClasseErro;

// The manual's places count from 1.
constexpr auto Em = CampoNaPosicao;

// The tables point to one another by name, through strings the compiler does not check: a reader
// names a section or a command and one of its fields, an action names commands, a parameter names
// a format. So "decimaisQtd" is a field of section U2 and also where the format "qtd" gets its
// decimals. When an entry is renamed, every table that mentions it must follow.
std::shared_ptr<const TOrviECFProtocolo> ProtocoloSwedaSTX() {
  // The first call runs the lambda and the language makes other threads wait for it to finish;
  // later calls find the tables ready. If building them throws, nothing is kept and the next call
  // starts again.
  static const auto p = [] {
    // The tables can be changed only inside this lambda. They leave it behind a pointer to const,
    // because one copy serves all callers.
    auto d = std::make_shared<TOrviECFProtocolo>();
    // Code page 1252 has one byte per letter, accented ones included. In the frame set next, the
    // lowest sequence byte, 43, lies above STX (2), ETX (3), ACK (6) and NAK (21), so a sequence
    // byte cannot be mistaken for one of these. ChecksumComInicio puts STX itself into the sum;
    // without it every sum would come out 2 lower, modulo 256.
    d->Modelo = {.HandShake = dev::THandShake::hsDTR_DSR, .ModeloStr = "SWEDA", .RFDID = "SW",
                 .ConsumidorRodape = true, .PaginaDeCodigo = 1252};
    // STX, a sequence byte (43 to 254), the text, ETX and the byte sum from STX on. The
    // answer blocks and their acknowledgements are the driver's (TOrviECFSwedaSTX).
    d->Quadro = {.Inicio = "\x02", .Fim = "\x03", .Checksum = TOrviECFChecksum::Soma8, .Sequencia = true,
                 .SequenciaInicial = 43, .SequenciaFinal = 254, .ACK = "\x06", .NAK = "\x15",
                 .ChecksumComInicio = true};
    // The four digits at places 6 to 9 of a block: 0 is none, 125 the end of the paper;
    // every other code reaches the program as "no answer". -1: the digits are no number.
    d->Status.Erros = {
        {-1, C::SemResposta, "Erro na Interpretação da Resposta do ECF"},
        {2, C::SemResposta, "Documento já Cancelado"},
        {3, C::SemResposta, "Documento já foi Totalmente Pago"},
        {4, C::SemResposta, "Documento ainda não foi Totalmente Pago"},
        {5, C::SemResposta, "Documento já foi Totalizado"},
        {6, C::SemResposta, "Item Inválido"},
        {7, C::SemResposta, "Item já Cancelado"},
        {8, C::SemResposta, "Total apurado igual a Zero"},
        {9, C::SemResposta, "Documento não foi Totalizado"},
        {10, C::SemResposta, "Valor do Item superior ao permitido"},
        {11, C::SemResposta, "Quantidade Inválida"},
        {12, C::SemResposta, "Preço Unitário Inválido"},
        {13, C::SemResposta, "Valor de Desconto superior ao Total do Item"},
        {14, C::SemResposta, "Valor de Acréscimo Inválido"},
        {15, C::SemResposta, "Desconto ou Acréscimo já aplicado"},
        {16, C::SemResposta, "Não há Desconto ou Acréscimo a cancelar"},
        {17, C::SemResposta, "Valor de Acréscimo superior ao permitido"},
        {18, C::SemResposta, "Valor de Desconto superior ao Total do Documento"},
        {19, C::SemResposta, "Meio de Pagamento não programado"},
        {20, C::SemResposta, "Atingido Limite de Itens por Cupom"},
        {21, C::SemResposta, "Alíquota de Imposto não programada"},
        {22, C::SemResposta, "Totalizador não programado"},
        {23, C::SemResposta, "Erro na Sintaxe do Comando Enviado"},
        {25, C::SemResposta, "Parâmetro Inválido"},
        {27, C::SemResposta, "Data Inválida"},
        {28, C::SemResposta, "Hora Inválida"},
        {29, C::SemResposta, "Comando não reconhecido"},
        {30, C::SemResposta, "Tabela Cheia"},
        {31, C::SemResposta, "Descrição já programada"},
        {32, C::SemResposta, "Descrição Inválida"},
        {33, C::SemResposta, "Índice Inválido"},
        {34, C::SemResposta, "Alíquota já programada"},
        {35, C::SemResposta, "Valor de Alíquota Inválido"},
        {36, C::SemResposta, "Meio de Pagamento já programado"},
        {37, C::SemResposta, "Título informado na abertura de Relatório Gerencial não encontrado"},
        {40, C::SemResposta, "Mensagem: Abertura do Movimento"},
        {41, C::SemResposta, "Não há documento aberto"},
        {42, C::SemResposta, "Há documento aberto"},
        {43, C::SemResposta, "Documento não pode ser cancelado"},
        {44, C::SemResposta, "Valor efetivado é insuficiente para o pagamento!"},
        {50, C::SemResposta, "Comprovante Não Fiscal não programado"},
        {54, C::SemResposta, "Emitindo Leitura de Memória Fiscal, aguarde..."},
        {58, C::SemResposta, "Comando ou operação inválida!"},
        {59, C::SemResposta, "As operação de circulação de mercadoria e operações não fiscais na data atual já estão encerradas!"},
        {60, C::SemResposta, "É necessária a emissão do documento de Redução Z!"},
        {61, C::SemResposta, "O ECF está em Modo de Intervenção Técnica!"},
        {62, C::SemResposta, "O ECF está inativo!"},
        {67, C::SemResposta, "Memória Fiscal esgotada"},
        {68, C::SemResposta, "Memória de Fita-Detalhe esgotada"},
        {74, C::SemResposta, "Ejetando folha solta..."},
        {80, C::SemResposta, "Relógio do ECF não programado"},
        {87, C::SemResposta, "Limite de Reduções Z atingido"},
        {92, C::SemResposta, "Cupom Vinculado não permitido para este Meio de Pagamento"},
        {93, C::SemResposta, "Número máximo de Cupons Vinculados atingido"},
        {94, C::SemResposta, "Cupom Vinculado não encontrado"},
        {95, C::SemResposta, "Estorno de Cupom Vinculado não permitido"},
        {96, C::SemResposta, "Relatório Gerencial não programado"},
        {98, C::SemResposta, "Processando..."},
        {99, C::SemResposta, "Confirme"},
        {103, C::SemResposta, "Inserir a frente para preenchimento!"},
        {104, C::SemResposta, "Inserir o verso para preenchimento!"},
        {105, C::SemResposta, "Inserir o cheque para preenchimento!"},
        {109, C::SemResposta, "Inserir cheque."},
        {110, C::SemResposta, "Resultado de leitura MICR-CMC7"},
        {111, C::SemResposta, "Falha na leitura MICR-CMC7"},
        {112, C::SemResposta, "Cheque não posicionado"},
        {113, C::SemResposta, "Banco não programado"},
        {114, C::SemResposta, "Valor do Cheque Inválido"},
        {115, C::SemResposta, "Impressão de Cheque cancelada"},
        {116, C::SemResposta, "Folha solta não posicionada"},
        {117, C::SemResposta, "Remova o documento"},
        {120, C::SemResposta, "Operador não identificado"},
        {121, C::SemResposta, "Operador já identificado"},
        {122, C::SemResposta, "Programa Aplicativo não identificado"},
        {123, C::SemResposta, "Consumidor já identificado"},
        {124, C::SemResposta, "Tampa Aberta"},
        {125, C::SemPapel, "Sem Papel"},
        {126, C::SemResposta, "Pouco Papel"},
        {127, C::SemResposta, "Substituir Bobina"},
        {128, C::SemResposta, "Papel da Fita-Detalhe acabando"},
        {130, C::SemResposta, "Código de Barras Inválido"},
        {131, C::SemResposta, "Tipo de Código de Barras não suportado"},
        {132, C::SemResposta, "Tamanho do Código de Barras Inválido"},
        {133, C::SemResposta, "Linha de texto muito longa"},
        {134, C::SemResposta, "Número de linhas excedido"},
        {135, C::SemResposta, "Caractere Inválido no texto"},
        {136, C::SemResposta, "Formato de texto Inválido"},
        {139, C::SemResposta, "Horário de Verão já programado"},
        {140, C::SemResposta, "Alteração do Horário de Verão não permitida"},
        {141, C::SemResposta, "Alteração do Horário de Verão somente após Redução Z"},
        {142, C::SemResposta, "Relógio Inconsistente"},
        {148, C::SemResposta, "Leitura X já emitida"},
        {149, C::SemResposta, "Leitura X obrigatória"},
        {151, C::SemResposta, "Redução Z já emitida"},
        {156, C::SemResposta, "Faixa de datas Inválida"},
        {157, C::SemResposta, "Faixa de contadores Inválida"},
        {159, C::SemResposta, "Preenchendo..."},
        {160, C::SemResposta, "Não há movimento no período"},
        {161, C::SemResposta, "Transmissão da leitura interrompida"},
        {162, C::SemResposta, "Formato de leitura não suportado"},
        {163, C::SemResposta, "Sequência de comandos Inválida"},
        {164, C::SemResposta, "Comando não permitido no estado atual"},
        {165, C::SemResposta, "Comando não permitido com documento aberto"},
        {166, C::SemResposta, "Comando não permitido fora de documento"},
        {170, C::SemResposta, "Cheque preenchido"},
        {171, C::SemResposta, "Preenchimento de cheque interrompido"},
        {172, C::SemResposta, "Mensagem: preenchimento de cheque concluído!"},
        {187, C::SemResposta, "Dados do Usuário não programados"},
        {193, C::SemResposta, "CNPJ Inválido"},
        {195, C::SemResposta, "Inscrição Estadual Inválida"},
        {196, C::SemResposta, "Inscrição Municipal Inválida"},
        {197, C::SemResposta, "Dados do Consumidor Inválidos"},
        {198, C::SemResposta, "Processando...."},
        {200, C::SemResposta, "Efetuando leitura MICR..."},
        {201, C::SemResposta, "Autenticação não permitida"},
        {202, C::SemResposta, "Limite de Autenticações atingido"},
        {203, C::SemResposta, "Documento não pode ser autenticado"},
        {204, C::SemResposta, "Gaveta aberta"},
        {205, C::SemResposta, "Guilhotina com defeito"},
        {206, C::SemResposta, "Corte de papel não permitido"},
        {207, C::SemResposta, "Autenticando..."},
        {208, C::SemResposta, "Cancelamento de Item não permitido"},
        {209, C::SemResposta, "Cancelamento de Desconto ou Acréscimo não permitido"},
        {215, C::SemResposta, "A data é anterior à do último documento emitido pelo ECF"},
        {216, C::SemResposta, "A data está avançada em mais de 30 dias em relação ao último documento emitido pelo ECF. Envie o "
              "comando de programação do relógio para verificação."},
        {217, C::SemResposta, "Preparando a impressão da fita-detalhe..."},
        {220, C::SemResposta, "Mensagem de progressão durante a emissão da Redução Z!"},
        {228, C::SemResposta, "Iniciando transmissão da leitura."},
        {243, C::SemResposta, "Versão de protocolo não suportada"},
        {249, C::SemResposta, "Totalizadores de ISSQN desabilitados, Inscrição Municipal não programada!"},
        {250, C::SemResposta, "Totalizadores de ICMS desabilitados, CNPJ não programado!"},
    };
    // The faults only a technician can clear.
    static const std::pair<int, int> kAssistencia[] = {
        {24, 24},   {38, 39},   {45, 47},   {65, 66},   {69, 73},   {75, 79},   {81, 86},   {88, 91},
        {97, 97},   {100, 102}, {106, 106}, {118, 119}, {129, 129}, {137, 138}, {145, 147}, {150, 150},
        {152, 155}, {158, 158}, {173, 183}, {185, 186}, {188, 191}, {199, 199}, {210, 210}, {219, 219},
        {221, 221}, {225, 225}, {230, 230}, {235, 237}, {241, 242}, {244, 248}};
    // Both ends of a range count: {38, 39} adds 38 and 39, {24, 24} just 24. This must run after
    // the assignment of Erros above, which replaces the whole list. No code stands both in that
    // list and in a range, so each has a single text. To give 46 a text of its own, {45, 47} has
    // to be split into {45, 45} and {47, 47}, or the code would be there twice.
    for (const auto& [de, ate] : kAssistencia)
      for (int c = de; c <= ate; ++c) d->Status.Erros.push_back({c, C::SemResposta, "Chamar Assistência Técnica"});
    // For the codes that are neither in the list nor in a range, 26 for example; DescricaoErro
    // falls back on it.
    d->Status.ErroDesconhecido = "Consulte o manual";
    // The information sections ("34|" + section) with their fields, places from 1 in the
    // section's data; the driver asks for them through its cache (RetornaInfoECF).
    auto aparado = [](TOrviECFRegistrador r) {  // read with the data's leading blanks off
      // With the blanks off, place 1 is the first byte that is not blank: in data such as "  0012"
      // it is the first zero. The places of these sections are counted that way, so the flag and
      // the places have to change together.
      r.Aparado = true;
      return r;
    };
    // The three sections of totals share one layout, amounts of 13 places back to back: 1 to 13,
    // 14 to 26 and 27 to 39. Their field names are the same too, so a reader tells them apart by
    // the section alone.
    auto totais = [&](const char* secao) {
      return aparado({secao, "", {Em("acrescimos", 1, 13), Em("descontos", 14, 13), Em("cancelamentos", 27, 13)}});
    };
    // Each field is a name, its first place and its length. In A4 the counters follow one another
    // without gaps: CRO takes 1 to 4, CRZ 5 to 8, GNF 9 to 14, and so on up to CFC at 51 to 54. A
    // change in one length therefore shifts every place after it. In G64 the CNPJ and the IE share
    // places 21 to 23. A section with an empty field list can only be read whole, as the readers
    // of H4 and N2 do by naming no field.
    d->Registradores.Lista = {
        {"I1", "", {Em("subModelo", 22, 21), Em("serie", 51, 22), Em("versao", 73, 9), Em("protocolo", 82, 1)}},
        {"H2", "",
         {Em("loja", 1, 5), Em("ECF", 6, 4), Em("preco2Decimais", 10, 1), Em("preco3Decimais", 11, 1),
          Em("descontoISSQN", 13, 1)}},
        {"U2", "", {Em("decimaisQtd", 1, 1)}},
        {"L8", "", {Em("vinculados", 3, 2)}},
        {"I32", "", {Em("usuario", 1, 2), Em("serieMFD", 3, 21)}},
        {"L1", "", {Em("subtotal", 26, 13), Em("totalPago", 52, 13)}},
        {"A4", "",
         {Em("CRO", 1, 4), Em("CRZ", 5, 4), Em("GNF", 9, 6), Em("GRG", 15, 6), Em("CCF", 21, 6), Em("CFD", 27, 6),
          Em("COO", 33, 6), Em("CDC", 39, 4), Em("NCN", 43, 4), Em("GNFC", 47, 4), Em("CFC", 51, 4)}},
        // The CNPJ runs into the IE as the printer gives them.
        {"G64", "", {Em("CNPJ", 3, 21), Em("IE", 21, 21), Em("IM", 42, 21)}},
        {"H4", "", {}},  // the header lines, whole
        {"N2", "", {}},  // the application's registration, whole
        aparado({"A1", "", {Em("grandeTotal", 1, 18), Em("vendaBruta", 33, 14)}}),
        aparado({"A2", "", {Em("ultimaReducaoZ", 1, 19), Em("movimento", 22, 10)}}),
        aparado({"B1", "", {Em("troco", 1, 14)}}),
        aparado({"L2", "", {Em("ultimoItem", 1, 4)}}),
        totais("C1"),  // non-fiscal operations
        totais("D1"),  // ICMS
        totais("E1"),  // ISSQN
        // "V" (or "v") after the moment: summer time.
        aparado({"I8", "", {Em("dataHora", 1, 19), Em("verao", 20, 1)}}),
        aparado({"J1", "", {Em("dataHoraSB", 10, 19)}}),
    };
    // The state from the bare status: the operation letter (A open, B blocked, C Z due), the
    // document letter (A none, C coupon, D non-fiscal, E G I reports) and the coupon's phase
    // (bit 4 items, bit 5 payment); a status of fewer than seven bytes says none.
    using Es = TOrviECFEstadoDescrito;
    // inteiro asks for no letter, only for a seventh byte. It heads every row of the table below,
    // so a status cut short fits none of them and cannot be taken for a state it does not prove.
    const TOrviECFCondicaoEstado inteiro{.Posicao = 7}, aberta{.Posicao = 1, .Letras = "A"};
    auto documento = [](const char* letras) { return TOrviECFCondicaoEstado{.Posicao = 2, .Letras = letras}; };
    // This is the Nome of a command in the list below, not the bytes sent; the command itself is
    // "34".
    d->ComandoEstado = "Status";
    // The blocked and Z-due rows leave the document letter out, so they hold whatever document the
    // printer reports. The payment row stands before the sale row because a phase byte with both
    // bits, 0x30, fits the two of them; keep that order. An open coupon with neither bit set fits
    // no row at all.
    d->EstadosPorLetras = {
        {{inteiro, {.Posicao = 1, .Letras = "B"}}, Es::Bloqueada},
        {{inteiro, {.Posicao = 1, .Letras = "C"}}, Es::RequerZ},
        {{inteiro, aberta, documento("A")}, Es::Livre},
        {{inteiro, aberta, documento("C"), {.Posicao = 4, .Mascara = 0x20}}, Es::Pagamento},
        {{inteiro, aberta, documento("C"), {.Posicao = 4, .Mascara = 0x10}}, Es::Venda},
        {{inteiro, aberta, documento("D")}, Es::NaoFiscal},
        {{inteiro, aberta, documento("EGI")}, Es::Relatorio},
    };
    // Amounts with a decimal comma, as many decimals as the printer's setting for quantities
    // and prices; texts cut at their places; dates and times with their own separators.
    using T = TOrviECFTipoParametro;
    using A = TOrviECFArredondamento;
    // The base for the amounts sent to the printer: 1234.5 goes as "1234,50", with no mark for the
    // thousands. Answers come differently, without a comma, and are read by the valor lambda
    // further down.
    const TOrviECFFormato dinheiro{.Decimais = 2, .SeparadorDecimal = ',', .Arredondamento = A::ComoImpresso, .ComSinal = true};
    // Copies dinheiro and names the value that tells how many decimals to use, so that 1.5 goes as
    // "1,500" on a printer set to three. "decimaisQtd" is a field of U2; for prices H2 holds two
    // flags, preco2Decimais and preco3Decimais, and no section has a field called "decimaisPreco".
    auto comDecimais = [&](const char* de) {
      TOrviECFFormato f = dinheiro;
      f.DecimaisDe = de;
      return f;
    };
    // Sets a ceiling only: with corta(20) a name of 25 letters loses its last five, and a shorter
    // one goes at its own length.
    auto corta = [](int n) { return TOrviECFFormato{.Tipo = T::Texto, .Maximo = n}; };
    // Sets a width, not a ceiling. The cheque's payee and city use it, in the same command where
    // the currency names are written out already filled with blanks.
    auto largo = [](int n) { return TOrviECFFormato{.Tipo = T::Texto, .Largura = n}; };
    // In the date masks "nn" is the minutes, since "mm" is the month, and the quoted separators
    // are printed as they stand, whatever the station's settings. The yes-or-no formats are not
    // interchangeable: false goes as "N" in simNao, as "C" in simplificada and as "0" in
    // vinculado. A rate of 18 percent fills the five places of "aliquota" exactly, as "18,00".
    d->Formatos = {
        {"valor", dinheiro},
        {"qtd", comDecimais("decimaisQtd")},
        {"preco", comDecimais("decimaisPreco")},
        {"inteiro", {.Arredondamento = A::ComoImpresso, .ComSinal = true}},
        {"aliquota", {.Largura = 5, .Decimais = 2, .SeparadorDecimal = ',', .Arredondamento = A::ComoImpresso}},
        {"texto", {.Tipo = T::Texto}},
        {"documento", corta(20)},
        {"nome", corta(30)},
        {"endereco", corta(79)},
        {"operador", corta(20)},
        {"titulo", corta(15)},
        {"obsPagamento", corta(84)},
        {"obsCupom", corta(800)},
        {"favorecido", largo(80)},
        {"cidade", largo(30)},
        {"data", {.Tipo = T::Data, .Mascara = "dd'/'mm'/'yyyy"}},
        {"hora", {.Tipo = T::Data, .Mascara = "hh':'nn':'ss"}},
        {"simNao", {.Tipo = T::Logico, .Verdadeiro = "S", .Falso = "N"}},
        {"simplificada", {.Tipo = T::Logico, .Verdadeiro = "S", .Falso = "C"}},
        {"vinculado", {.Tipo = T::Logico, .Verdadeiro = "2", .Falso = "0"}},
    };
    // Every parameter after the first goes after a "|"; a few take none.
    auto p = [](const char* nome, const char* formato) {
      // The bar belongs to the parameter and not to the command's code: DescontoSubtotal with 10
      // becomes "55", then "|" and "10,00", that is "55|10,00".
      return TOrviECFParametro{.Valor = nome, .Formato = formato, .Antes = "|"};
    };
    // With no bar in front, the value sticks to the one before it: a rate of 18 percent on ICMS
    // goes as "32|T18,00". With p it would become a field of its own.
    auto junto = [](const char* nome, const char* formato) { return TOrviECFParametro{.Valor = nome, .Formato = formato}; };
    // An optional parameter chooses what goes before it. The "%" of an item discount has nothing
    // in front, so that it follows the amount directly: 10 percent on item 3 reads "04|10,00%|3",
    // and 10 in money "04|10,00|3".
    auto talvez = [](const char* nome, const char* formato, const char* antes = "|") {
      return TOrviECFParametro{.Valor = nome, .Formato = formato, .Opcional = true, .Antes = antes};
    };
    // These bytes go out as written, so any bars must be part of the text. The endings that ask
    // for the reading as text are not alike: "|TXT||CPWIN" in 18, "|TXT|CPWIN" in 17 and 45,
    // "||TXT|CPWIN" in 44. Each command has to keep its own.
    auto fixo = [](const char* bytes) { return TOrviECFParametro{.Fixo = bytes}; };
    // For commands that are called by name. Those of the common operations, such as
    // CancelaItemVendido and LeituraX, are written out in the list because they carry Operacao in
    // place of Nome. The time-out stays 0 unless one is given; EstornaVinculado and ReducaoZ give
    // 30.
    auto cmd = [](const char* nome, const char* codigo, std::vector<TOrviECFParametro> pars = {}, int timeOut = 0) {
      return TOrviECFComando{.Codigo = codigo, .Parametros = std::move(pars), .TimeOut = timeOut, .Nome = nome};
    };
    // Parameters go out in the order listed: a payment of 10 in "Dinheiro" with the note
    // "Obrigado" becomes "06|Dinheiro|10,00|Obrigado". Codes 15, 17 and 18 stand here twice, once
    // for the reading on paper and once, under a name ending in Serial, for the reading sent to
    // the port. A change to the parameters they share has to be made in both entries.
    d->Comandos = {
        // The bare status: operation and document letters, the flags and the phase of the coupon.
        {.Codigo = "34",
         .Campos = {{.Nome = "flags", .Inicio = 2, .Tamanho = 1, .Opcional = true, .Bruto = true}},
         .Nome = "Status"},
        // The coupon.
        cmd("Consumidor", "12", {p("documento", "documento"), p("nome", "nome"), p("endereco", "endereco"),
                                 p("momento", "texto")}),
        cmd("AbreCupom", "01"),
        // "A" rounds, "T" truncates the item's total (after protocol D).
        cmd("VendeItem", "02", {p("qtd", "qtd"), p("codigo", "texto"), p("valorUnitario", "preco"), p("unidade", "texto"),
                                p("aliquota", "texto"), p("descricao", "texto"), talvez("arredonda", "texto")}),
        // "%" after the amount: a percentage; the item's number, when not the last one.
        cmd("AcrescimoItem", "03", {p("valor", "valor"), talvez("percentual", "texto", ""), talvez("item", "inteiro")}),
        cmd("DescontoItem", "04", {p("valor", "valor"), talvez("percentual", "texto", ""), talvez("item", "inteiro")}),
        {.Operacao = TOrviECFOperacao::CancelaItemVendido, .Codigo = "05", .Parametros = {p("item", "inteiro")}},
        // The item and "1" (an increase) or "2" (a discount); none: the last one.
        cmd("CancelaDescontoAcrescimoItem", "69", {talvez("item", "inteiro"), talvez("tipo", "texto")}),
        cmd("AcrescimoSubtotal", "54", {p("valor", "valor")}),
        cmd("DescontoSubtotal", "55", {p("valor", "valor")}),
        cmd("Totaliza", "64"),
        cmd("Pagamento", "06", {p("formaPagamento", "texto"), p("valor", "valor"), p("observacao", "obsPagamento")}),
        cmd("FechaCupom", "07", {p("observacao", "obsCupom")}),
        cmd("CancelaCupom", "08"),
        // Non-fiscal receipts, reports and linked receipts.
        cmd("AbreNaoFiscal", "20"),
        cmd("ItemNaoFiscal", "21", {p("descricao", "texto"), p("valor", "valor")}),
        cmd("AbreRelatorio", "43", {p("titulo", "titulo")}),
        cmd("LinhaRelatorio", "25", {p("texto", "texto")}),
        cmd("AbreVinculado", "50", {p("formaPagamento", "texto"), p("valor", "valor")}),
        cmd("EstornaVinculado", "52", {}, 30),
        cmd("Gaveta", "11"),
        // "1" partial, "2" full (after protocol D; before it one cut only).
        cmd("Corte", "62", {talvez("tipo", "texto")}),
        // The cheque: bank, amount, the currency's names, payee, city, date, no year nor
        // verse, the note.
        cmd("Cheque", "14", {p("banco", "texto"), p("valor", "valor"), fixo("|Real                |Reais               "),
                             p("favorecido", "favorecido"), p("cidade", "cidade"), p("data", "data"), fixo("|N|N"),
                             p("observacao", "texto")}),
        cmd("CancelaCheque", "47"),
        cmd("LeCMC7", "24|1|0|1000"),
        // Identification: the operator; the application's MD5 and name, each a line wide.
        cmd("Operador", "56", {p("nome", "operador")}),
        cmd("PAF", "39|D", {p("linhas", "texto")}),
        // Readings and the day's close; "TXT|CPWIN": the text sent to the port.
        // The X is printed before the next command goes.
        {.Operacao = TOrviECFOperacao::LeituraX, .Codigo = "15", .Imprime = true},
        cmd("LeituraXSerial", "15|TXT|CPWIN"),
        cmd("ReducaoZ", "16", {talvez("data", "data"), talvez("hora", "hora")}, 30),
        cmd("HorarioVerao", "35", {p("entrando", "simNao")}),
        cmd("Relogio", "23", {p("data", "data"), p("hora", "hora")}),
        // The reading by dates is printed before the next command goes.
        [&] {
          // A lambda called on the spot, because cmd has no argument for Imprime and the list
          // needs a finished command here.
          TOrviECFComando c =
              cmd("MemoriaFiscalPorData", "18", {p("inicio", "data"), p("fim", "data"), p("simplificada", "simplificada")});
          // Among the fiscal memory readings only this one is marked. The one by reductions, code
          // 17, goes without the mark, as do the two sent to the port, which print nothing.
          c.Imprime = true;
          return c;
        }(),
        cmd("MemoriaFiscalPorReducao", "17",
            {p("inicio", "inteiro"), p("fim", "inteiro"), p("simplificada", "simplificada")}),
        cmd("MemoriaFiscalPorDataSerial", "18",
            {p("inicio", "data"), p("fim", "data"), p("simplificada", "simplificada"), fixo("|TXT||CPWIN")}),
        cmd("MemoriaFiscalPorReducaoSerial", "17",
            {p("inicio", "inteiro"), p("fim", "inteiro"), p("simplificada", "simplificada"), fixo("|TXT|CPWIN")}),
        cmd("MFDPorDataSerial", "45", {p("inicio", "data"), p("fim", "data"), fixo("|TXT|CPWIN")}),
        cmd("MFDPorCOOSerial", "44", {p("inicio", "inteiro"), p("fim", "inteiro"), fixo("||TXT|CPWIN")}),
        // "0000" the first reduction record of the day, "9999" the last; the record starts at
        // the data's 8th byte.
        {.Codigo = "65",
         .Parametros = {p("qual", "texto")},
         .Campos = {{.Nome = "cooInicial", .Inicio = 216, .Tamanho = 6, .Opcional = true, .Bruto = true}},
         .Nome = "RegistroReducao"},
        // Programming: "T" (ICMS) or "S" (ISSQN) and the rate; payment ways may take linked
        // receipts ("2"); a non-fiscal receipt's kind ("+" or "-") before its name.
        cmd("ProgramaAliquota", "32", {p("tipo", "texto"), junto("aliquota", "aliquota")}),
        cmd("ProgramaFormaPagamento", "36", {p("vinculado", "vinculado"), p("descricao", "texto")}),
        cmd("ProgramaRelatorioGerencial", "42", {p("descricao", "texto")}),
        cmd("ProgramaComprovanteNaoFiscal", "37", {p("tipo", "texto"), junto("descricao", "texto")}),
    };
    // The operations beyond the 13 that are one command each.
    using Ac = TOrviECFAcao;
    // An action either lists commands by their Nome or, with Como, is carried out as another
    // action. The two actions that Como points to, LinhaRelatorioGerencial and
    // CarregaRelatoriosGerenciais, have no row of their own in this table, so a target need not be
    // listed here.
    d->Acoes = {
        {.Acao = Ac::AbreNaoFiscal, .Comandos = {"AbreNaoFiscal"}},
        {.Acao = Ac::AbreCupomVinculado, .Comandos = {"AbreVinculado"}},
        {.Acao = Ac::CancelaImpressaoCheque, .Comandos = {"CancelaCheque"}},
        {.Acao = Ac::MudaHorarioVeraoPara, .Comandos = {"HorarioVerao"}},
        {.Acao = Ac::IdentificaOperador, .Comandos = {"Operador"}},
        {.Acao = Ac::LeituraMemoriaFiscalPorReducao, .Comandos = {"MemoriaFiscalPorReducao"}},
        {.Acao = Ac::ProgramaFormaPagamento, .Comandos = {"ProgramaFormaPagamento"}},
        {.Acao = Ac::ProgramaComprovanteNaoFiscal, .Comandos = {"ProgramaComprovanteNaoFiscal"}},
        {.Acao = Ac::ProgramaAliquota, .Comandos = {"ProgramaAliquota"}},
        {.Acao = Ac::ProgramaRelatorioGerencial, .Comandos = {"ProgramaRelatorioGerencial"}},
        // The drawer's pulse wants 200 ms before the printer takes the next command.
        {.Acao = Ac::AbreGaveta, .Comandos = {"Gaveta"}, .PausaApos = 200},
        {.Acao = Ac::LinhaCupomVinculado, .Como = Ac::LinhaRelatorioGerencial},  // a linked receipt's lines as a report's
        {.Acao = Ac::LeituraMemoriaFiscalPorData, .Comandos = {"MemoriaFiscalPorData"}},
        // The counters come with the titles: the totals are the table read again.
        {.Acao = Ac::LerTotaisRelatoriosGerenciais, .Como = Ac::CarregaRelatoriosGerenciais},
    };
    // The readers: amounts are whole hundredths, possibly negative; moments "dd/mm/yyyy hh:nn:ss".
    using I = TOrviECFInformacao;
    using Cv = TOrviECFConversao;
    // Two arguments are enough for a section read whole, but campo has to be written as "" when
    // bruto follows it, as for Cliche and PAF.
    auto texto = [](I i, const char* secao, const char* campo = "", bool bruto = false) {
      return TOrviECFLeitor{.Informacao = i, .Registrador = secao, .Campo = campo, .Bruto = bruto};
    };
    // The section's digits carry no comma, so the last two are the hundredths: "0000000012345"
    // gives 123.45. The sign has to be allowed for, or a negative subtotal could not be read.
    auto valor = [](I i, const char* secao, const char* campo) {
      return TOrviECFLeitor{.Informacao = i, .Registrador = secao, .Campo = campo, .Conversao = Cv::Valor, .Decimais = 2,
                            .ComSinal = true};
    };
    // The default mask is 19 characters long, like the fields read with it: "05/03/2024 14:30:00".
    // DataMovimento has a field of 10 and passes the shorter mask. A field's length and its mask
    // have to agree.
    auto momento = [](I i, const char* secao, const char* campo, const char* mascara = "dd/mm/yyyy hh:nn:ss") {
      return TOrviECFLeitor{.Informacao = i, .Registrador = secao, .Campo = campo, .Conversao = Cv::DataHora,
                            .Mascara = mascara};
    };
    // These answers come from the status command and not from a section. The mask picks a single
    // bit of the "flags" byte: with 0x24 both the open drawer (0x04) and the low paper (0x20) are
    // reported, with 0x20 the low paper alone.
    auto bit = [](I i, unsigned char mascara) {
      return TOrviECFLeitor{.Informacao = i, .Comando = "Status", .Campo = "flags", .Conversao = Cv::Bit, .Bits = mascara};
    };
    // The totals without a suffix are those of ICMS, from D1; ISSQN comes from E1 and the
    // non-fiscal operations from C1. HorarioVerao ignores case, since the printer may send "V" or
    // "v", whereas ParamDescontoISSQN sets no such option for its "S". ChequePronto is a constant
    // and asks the printer nothing. NumCOOInicial sends "65|0000", the first reduction record of
    // the day, and takes the COO out of that answer.
    d->Leitores = {
        texto(I::NumCupom, "A4", "COO"),
        texto(I::NumCRO, "A4", "CRO"),
        texto(I::NumCRZ, "A4", "CRZ"),
        texto(I::NumGNF, "A4", "GNF"),
        texto(I::NumGRG, "A4", "GRG"),
        texto(I::NumCCF, "A4", "CCF"),
        texto(I::NumCFD, "A4", "CFD"),
        texto(I::NumCDC, "A4", "CDC"),
        texto(I::NumNCN, "A4", "NCN"),
        texto(I::NumGNFC, "A4", "GNFC"),
        texto(I::NumCFC, "A4", "CFC"),
        texto(I::NumECF, "H2", "ECF"),
        texto(I::NumLoja, "H2", "loja"),
        texto(I::NumSerie, "I1", "serie"),
        texto(I::NumVersao, "I1", "versao"),
        {.Informacao = I::SubModeloECF, .Registrador = "I1", .Campo = "subModelo", .Memoriza = true},
        texto(I::NumSerieMFD, "I32", "serieMFD"),
        texto(I::UsuarioAtual, "I32", "usuario", true),
        texto(I::CNPJ, "G64", "CNPJ", true),
        texto(I::IE, "G64", "IE", true),
        texto(I::IM, "G64", "IM", true),
        texto(I::Cliche, "H4", "", true),
        texto(I::PAF, "N2", "", true),
        valor(I::Subtotal, "L1", "subtotal"),
        valor(I::TotalPago, "L1", "totalPago"),
        valor(I::GrandeTotal, "A1", "grandeTotal"),
        valor(I::VendaBruta, "A1", "vendaBruta"),
        valor(I::TotalTroco, "B1", "troco"),
        valor(I::TotalAcrescimos, "D1", "acrescimos"),
        valor(I::TotalDescontos, "D1", "descontos"),
        valor(I::TotalCancelamentos, "D1", "cancelamentos"),
        valor(I::TotalAcrescimosISSQN, "E1", "acrescimos"),
        valor(I::TotalDescontosISSQN, "E1", "descontos"),
        valor(I::TotalCancelamentosISSQN, "E1", "cancelamentos"),
        valor(I::TotalAcrescimosOPNF, "C1", "acrescimos"),
        valor(I::TotalDescontosOPNF, "C1", "descontos"),
        valor(I::TotalCancelamentosOPNF, "C1", "cancelamentos"),
        momento(I::DataHora, "I8", "dataHora"),
        momento(I::DataHoraSB, "J1", "dataHoraSB"),
        momento(I::DataHoraUltimaReducaoZ, "A2", "ultimaReducaoZ"),
        momento(I::DataMovimento, "A2", "movimento", "dd/mm/yyyy"),
        {.Informacao = I::NumUltItem, .Registrador = "L2", .Campo = "ultimoItem", .Conversao = Cv::Inteiro},
        {.Informacao = I::HorarioVerao, .Registrador = "I8", .Campo = "verao", .Conversao = Cv::Igual, .Valor = "V",
         .IgnoraCaixa = true},
        {.Informacao = I::ParamDescontoISSQN, .Registrador = "H2", .Campo = "descontoISSQN", .Conversao = Cv::Igual,
         .Valor = "S"},
        bit(I::GavetaAberta, 0x04),
        bit(I::PoucoPapel, 0x20),
        LeitorConstante(I::ChequePronto, true),
        {.Informacao = I::NumCOOInicial, .Comando = "RegistroReducao", .Valores = {{"qual", std::string("0000")}},
         .Campo = "cooInicial", .Bruto = true},
    };
    return std::shared_ptr<const TOrviECFProtocolo>(d);
  }();
  // Callers get a copy of the pointer, not of the tables.
  return p;
}

// Texts for the codes of the printer's own answer blocks: 125 gives "Sem Papel", 46 "Chamar
// Assistência Técnica" and 0, no error, an empty text. The codes of the maker's library are
// another set, described by DescricaoErroDLL: -1 is an answer that could not be read here, but
// missing movement there.
std::string TOrviECFSwedaSTX::DescricaoErro(int codigo) {
  if (codigo == 0) return "";
  // The pointer returned by the call is gone at the end of this line, yet the reference stays
  // good, because the static inside ProtocoloSwedaSTX keeps the tables alive.
  const TOrviECFStatus& st = ProtocoloSwedaSTX()->Status;
  const TOrviECFCodigoErro* e = st.Erro(codigo);
  // A null e means that the code is in neither the list nor the technician's ranges, so the
  // general text is given and the caller still gets something to show.
  return e ? e->Mensagem : st.ErroDesconhecido;
}

}  // namespace devices::ecf
