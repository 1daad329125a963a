// The V&SPague client: frames, the response mapping and the conversation.
#include "devices/tef/clients/vespague.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <utility>

#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/tef/tefd.h"
#include "devices/tef/teferros.h"
#include "devices/tef/tefmascara.h"

namespace devices::tef {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {

// Quotes only, no escaping: text that may hold quotes or line breaks must go through EscaparTexto
// first, as AddParamString does.
std::string Aspas(const std::string& s) { return "\"" + s + "\""; }

// Byte for byte: frames on the wire are Windows-1252, not UTF-8.
std::string ReplaceAll(const std::string& s, const std::string& de, const std::string& para) {
    std::string out;
    std::size_t i = 0;
    // The search goes on after the text just replaced, so inserted text is not searched again. The
    // pattern must not be empty, since a match of length zero would never move forward.
    for (std::size_t p; (p = s.find(de, i)) != std::string::npos; i = p + de.size()) out += s.substr(i, p - i) + para;
    return out + s.substr(i);
}

// Number text with "." and no grouping, as short as it reads back.
std::string NumeroVS(double valor) {
    // Up to ten decimals, with trailing zeros dropped: 150.50 becomes 150.5 and 10 becomes 10. The
    // invariant settings keep the point even where Windows is set to a decimal comma.
    std::string s = sys::FormatFloat("0.##########", valor, sys::InvariantFormatSettings());
    return s;
}

// First 6 and last 4 digits of a card number; shorter numbers keep the last 4.
std::string CartaoMascarado(const std::string& numero) {
    // Separators go first. 1234567890123456 gives 123456******3456, while the ten digits
    // 1234567890 give ******7890. Masking a result a second time loses the first six digits,
    // because the asterisks are dropped as non-digits.
    std::string d = util::OnlyNumbers(numero);
    if (d.size() > 10) return d.substr(0, 6) + std::string(d.size() - 10, '*') + d.substr(d.size() - 4);
    if (d.size() > 4) return std::string(d.size() - 4, '*') + d.substr(d.size() - 4);
    return d;
}

// The part before the first equals sign, trimmed and in lower case, so that the entry
// transacao_nsu = "12" and a search for TRANSACAO_NSU meet. An entry without the sign is taken
// whole.
std::string NomeDoParametro(const std::string& entrada) {
    const std::size_t p = entrada.find('=');
    return util::LowerCase(util::Trim(p == std::string::npos ? entrada : entrada.substr(0, p)));
}

}  // namespace

// ---- value routines ----

std::string FormatarDataHoraVS(const std::string& tipo, TDateTime dataHora) {
    // D gives the date, H or T the time, and any other type both. In these format strings nn
    // stands for the minutes, since mm is the month.
    const std::string t = util::UpperCase(tipo);
    if (t == "D") return sys::FormatDateTime("yyyy-mm-dd", dataHora);
    if (t == "H" || t == "T") return sys::FormatDateTime("hh:nn:ss.zzz", dataHora);
    return sys::FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", dataHora);
}

TDateTime LerDataHoraVS(const std::string& texto) {
    // Positions count from 1, and the parts are read at fixed places, so days, months, hours and
    // the rest need two digits.
    auto num = [&](long pos, long n) { return sys::StrToInt(util::Copy(texto, pos, n)); };
    try {
        TDateTime data = 0, hora = 0;
        // A hyphen means year first, as in 2024-03-15; a slash means day first, as in 15/03/2024.
        // With neither, the date stays 0 and just a time may be read.
        if (texto.find('-') != std::string::npos) data = sys::EncodeDate(num(1, 4), num(6, 2), num(9, 2));
        else if (texto.find('/') != std::string::npos) data = sys::EncodeDate(num(7, 4), num(4, 2), num(1, 2));
        // The time is placed by its first colon, so it is found with or without a date before it.
        // In 2024-03-15 10:25:30.123 the colon is at 14: hour at 12, minute at 15, second at 18,
        // milliseconds at 21. Milliseconds may be missing; seconds may not.
        const std::size_t p = util::Pos(":", texto);
        if (p > 0) {
            const long q = static_cast<long>(p);
            const std::string ms = util::Copy(texto, q + 7, 3);
            hora = sys::EncodeTime(num(q - 2, 2), num(q + 1, 2), num(q + 4, 2), ms.empty() ? 0 : sys::StrToInt(ms));
        }
        return data + hora;
    } catch (const std::exception&) {
        // One bad part gives up the whole value, even when the date itself was readable. Callers
        // get 0, which stands for no date.
        return 0;
    }
}

std::string LerValorVS(const std::string& texto) {
    // At most one quote is taken off each end, and before unescaping, so that a quote belonging to
    // the text is not mistaken for the enclosing one.
    std::string s = util::Trim(texto);
    if (!s.empty() && s.front() == '"') s.erase(0, 1);
    if (!s.empty() && s.back() == '"') s.pop_back();
    return DesescaparTexto(s);
}

std::vector<std::string> LerListaVS(const std::string& texto) {
    // The separator between items is turned into a line break, then each item is cleaned on its
    // own. This also works once the outermost quotes are gone: 10.00";"20.00 splits into 10.00"
    // and "20.00, which read as 10.00 and 20.00.
    std::vector<std::string> itens;
    for (const auto& l : DividirLinhas(ReplaceAll(texto, "\";\"", "\"\r\n\""))) itens.push_back(LerValorVS(l));
    return itens;
}

double LerNumeroVS(const std::string& texto) {
    // Commas become points and the last point is taken as the decimal one: 1.234,56 turns into
    // 1.234.56 and then 1234.56. A lone separator is therefore decimal, so 1.500 reads as 1.5.
    std::string s = ReplaceAll(util::Trim(texto), ",", ".");
    const std::size_t ultimo = s.rfind('.');
    if (ultimo != std::string::npos) {
        std::string sem;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i] != '.' || i == ultimo) sem += s[i];
        s = sem;
    }
    // Unreadable or empty text gives 0, so a caller that must tell a missing amount from zero has
    // to check for the parameter itself.
    return sys::StrToFloatDef(s, 0, sys::InvariantFormatSettings());
}

// ---- the frame ----

void TOrviTEFDVeSPagueCmd::Clear() {
    // fSequencialServico is left alone on purpose of use: TratarRetorno still needs the number of
    // the last service frame after collection frames have cleared the rest.
    Params.clear();
    fsSequencial = 0;
    IsColeta = false;
}

// Names are compared without regard to case, and entries without an equals sign do not count. With
// duplicates the first one is found, so it is also the one read and replaced.
int TOrviTEFDVeSPagueCmd::Indice(const std::string& nome) const {
    const std::string n = util::LowerCase(nome);
    for (std::size_t i = 0; i < Params.size(); ++i)
        if (NomeDoParametro(Params[i]) == n && Params[i].find('=') != std::string::npos) return static_cast<int>(i);
    return -1;
}

// Still quoted and escaped, for LerListaVS needs the quotes to find its separators. A missing
// parameter and one with nothing after the equals sign both give empty text.
std::string TOrviTEFDVeSPagueCmd::ValorBruto(const std::string& nome) const {
    const int i = Indice(nome);
    if (i < 0) return {};
    const std::string& e = Params[static_cast<std::size_t>(i)];
    return e.substr(e.find('=') + 1);
}

std::string TOrviTEFDVeSPagueCmd::Servico() { return GetParamString("servico"); }

// Starts a new service frame and numbers it one above the current sequence: after 7 the frame goes
// out as 8. IsColeta must be false before SetSequencial and SetRetorno, because it decides which
// parameter names they write. A caller that needs another number or return code sets it
// afterwards.
void TOrviTEFDVeSPagueCmd::SetServico(const std::string& servico) {
    Params.clear();
    IsColeta = false;
    SetSequencial(fsSequencial + 1);
    SetRetorno(1);
    AddParamString("servico", servico);
}

std::int64_t TOrviTEFDVeSPagueCmd::Sequencial() {
    // 0 means not read yet. A received frame is parsed on the first call and the number is then
    // kept; a frame whose number is missing or 0 is read again at each call.
    if (fsSequencial == 0) {
        ++fLeituras;
        fsSequencial = GetParamInteger(IsColeta ? "automacao_coleta_sequencial" : "sequencial");
    }
    return fsSequencial;
}

void TOrviTEFDVeSPagueCmd::SetSequencial(std::int64_t valor) {
    fsSequencial = valor;
    // Collection frames have numbers of their own, so just service frames update the number to
    // which TratarRetorno goes back.
    if (!IsColeta) fsSequencialServico = valor;
    AddParamInteger(IsColeta ? "automacao_coleta_sequencial" : "sequencial", valor);
}

// A missing or non-numeric code reads as 0, the same as a real 0. TransmitirComando sets
// fRetornoPresente to keep the two apart.
int TOrviTEFDVeSPagueCmd::Retorno() {
    return static_cast<int>(GetParamInteger(IsColeta ? "automacao_coleta_retorno" : "retorno"));
}

void TOrviTEFDVeSPagueCmd::SetRetorno(int valor) {
    AddParamInteger(IsColeta ? "automacao_coleta_retorno" : "retorno", valor);
}

// One line for each entry, in the order they were added. The terminator is not part of it;
// EnviarFrame appends that when sending.
std::string TOrviTEFDVeSPagueCmd::FrameEnvio() const {
    std::string texto;
    for (const auto& p : Params) texto += p + "\r\n";
    return DesescaparBytes(texto);
}

void TOrviTEFDVeSPagueCmd::SetFrameEnvio(const std::string& bytes) {
    Params.clear();
    fsSequencial = 0;
    // Line endings are brought to a single form first, so that the next replacements have one
    // pattern to look for.
    std::string t = ReplaceAll(bytes, "\r\n", "\n");
    // A quote right after the equals sign opens a value. If that value begins with a line feed, it
    // is escaped here, or the next step would take the opening quote for a closing one.
    t = ReplaceAll(t, "=\"\n", "=\"\\x0A");
    // A quote followed by a line feed ends an entry and gets a marker. Line feeds still left
    // belong to values, as in a receipt of several lines, and must be escaped before the text is
    // split, or one value would fall apart into several entries.
    t = ReplaceAll(t, "\"\n", "\"[LineBreak]");
    t = EscaparBytes(t);
    t = ReplaceAll(t, "[LineBreak]", "\r\n");
    for (auto& l : DividirLinhas(t))
        if (!l.empty()) Params.push_back(std::move(l));
    IsColeta = false;
    // A frame is a collection frame when its own sequence number is above 0. This also decides
    // which names Sequencial and Retorno read from here on.
    IsColeta = GetParamInteger("automacao_coleta_sequencial") > 0;
}

void TOrviTEFDVeSPagueCmd::AddParamString(const std::string& nome, const std::string& texto) {
    const std::string entrada = nome + "=" + Aspas(EscaparTexto(texto));
    // An existing parameter is replaced in its place, so setting a value twice keeps the order of
    // the frame and adds no duplicate. SetServico's number and return code can be overridden this
    // way.
    const int i = Indice(nome);
    if (i >= 0) Params[static_cast<std::size_t>(i)] = entrada;
    else Params.push_back(entrada);
}

void TOrviTEFDVeSPagueCmd::AddParamInteger(const std::string& nome, std::int64_t valor) {
    AddParamString(nome, sys::IntToStr(valor));
}

void TOrviTEFDVeSPagueCmd::AddParamDouble(const std::string& nome, double valor) { AddParamString(nome, NumeroVS(valor)); }

void TOrviTEFDVeSPagueCmd::AddParamDateTime(const std::string& nome, TDateTime valor, const std::string& tipo) {
    AddParamString(nome, FormatarDataHoraVS(tipo, valor));
}

void TOrviTEFDVeSPagueCmd::AddParamStrings(const std::string& nome, const std::vector<std::string>& lista) {
    std::string v;
    // The separator test works even when the first item is empty text, because its two quotes
    // already make v non-empty. Items are escaped one by one, before the separators are added.
    for (const auto& item : lista) v += (v.empty() ? "" : ";") + Aspas(EscaparTexto(item));
    const std::string entrada = nome + "=" + Aspas(v);
    const int i = Indice(nome);
    if (i >= 0) Params[static_cast<std::size_t>(i)] = entrada;
    else Params.push_back(entrada);
}

std::string TOrviTEFDVeSPagueCmd::GetParamString(const std::string& nome) const { return LerValorVS(ValorBruto(nome)); }

std::int64_t TOrviTEFDVeSPagueCmd::GetParamInteger(const std::string& nome) const {
    // Missing, empty or non-numeric text gives 0.
    return sys::StrToInt64Def(util::Trim(GetParamString(nome)), 0);
}

double TOrviTEFDVeSPagueCmd::GetParamDouble(const std::string& nome) const { return LerNumeroVS(GetParamString(nome)); }

TDateTime TOrviTEFDVeSPagueCmd::GetParamDateTime(const std::string& nome) const {
    return LerDataHoraVS(GetParamString(nome));
}

std::vector<std::string> TOrviTEFDVeSPagueCmd::GetParamStrings(const std::string& nome) const {
    // Reads the raw value: unescaping the whole list first could turn text inside an item into
    // something that looks like a separator.
    return LerListaVS(ValorBruto(nome));
}

// ---- the response ----

void TOrviTEFDRespVeSPague::GravaInformacao(const std::string& palavraChave, const std::string& informacao) {
    // The key is cleaned just for the comparisons. Secret keys stop here, before the content that
    // backup copies are made from is touched.
    const std::string chave = util::LowerCase(util::Trim(palavraChave));
    if (ChaveSecreta(chave)) return;  // never kept, not even in a backup copy
    // Quotes come off and the value is escaped again, so that a receipt of several lines is kept
    // as one content line. ConteudoToProperty undoes this escaping. The card number is masked
    // before it is stored, not when it is shown.
    std::string valor = LerValorVS(informacao);
    if (chave == "transacao_cartao_numero") valor = CartaoMascarado(valor);
    Conteudo.GravaInformacao(palavraChave, EscaparTexto(valor));
}

void TOrviTEFDRespVeSPague::ConteudoToProperty() {
    // May run again on the same content: total, receipt copies and instalments are rebuilt. The
    // other properties keep their former value when their line is absent, which is why
    // ExecutarTransacao clears the response before filling it.
    ValorTotal = 0;
    ImagemComprovante1aVia.clear();
    ImagemComprovante2aVia.clear();
    std::string parcelasValor, parcelasVencimento;
    bool temValor = false, temVencimento = false;
    for (int i = 0; i < Conteudo.Count(); ++i) {
        const TOrviTEFLinha linha = Conteudo.GetLinha(i);
        const std::string chave = util::LowerCase(linha.Chave());
        const std::string v = DesescaparTexto(linha.Informacao().AsString());
        if (chave == "transacao_administradora") {
            NFCeSAT.Bandeira = v;
            NomeAdministradora = v;
            Rede = v;
        } else if (chave == "transacao_autorizacao") {
            NFCeSAT.Autorizacao = v;
            CodigoAutorizacaoTransacao = v;
        } else if (chave == "transacao_codigo_vespague" || chave == "transacao_codigo_vspague") {
            NumeroLoteTransacao = sys::StrToInt64Def(util::Trim(v), 0);
        } else if (chave == "transacao_comprovante_1via") {
            ImagemComprovante1aVia = DividirLinhas(v);
        } else if (chave == "transacao_comprovante_2via") {
            ImagemComprovante2aVia = DividirLinhas(v);
        } else if (chave == "transacao_comprovante_resumido" || chave == "transacao_valor_taxa_embarque" ||
                   chave == "transacao_valor_taxa_servico") {
        } else if (chave == "transacao_data") {
            DataHoraTransacaoComprovante = LerDataHoraVS(v);
        } else if (chave == "transacao_financiado") {
            // Just estabelecimento gives 0; any other text, even an empty one, gives 1.
            TipoParcelamento = util::LowerCase(v) == "estabelecimento" ? 0 : 1;
        } else if (chave == "transacao_nsu") {
            NSU = v;
        } else if (chave == "transacao_pagamento") {
            ModalidadePagto = v;
        } else if (chave == "transacao_parcela") {
            QtdParcelas = static_cast<int>(sys::StrToInt64Def(util::Trim(v), 0));
        } else if (chave == "transacao_parcela_valor") {
            // Values and due dates are held as text until the loop ends, since an instalment needs
            // both lists and they may come in either order.
            parcelasValor = v;
            temValor = true;
        } else if (chave == "transacao_parcela_vencimento") {
            parcelasVencimento = v;
            temVencimento = true;
        } else if (chave == "transacao_produto") {
            ModalidadePagtoDescrita = v;
        } else if (chave == "transacao_tipo_cartao") {
            // debito gives 20 and anything else 10, so an unknown card type is counted as 10 with
            // both Debito and Credito false.
            const std::string t = util::LowerCase(util::Trim(v));
            TipoTransacao = t == "debito" ? 20 : 10;
            Debito = t == "debito";
            Credito = t == "credito";
        } else if (chave == "transacao_valor") {
            ValorTotal = LerNumeroVS(v);
        } else if (chave == "transacao_valor_ajuste") {
            Desconto = LerNumeroVS(v);
        } else if (chave == "transacao_valor_saque") {
            Saque = LerNumeroVS(v);
        } else if (chave == "transacao_vencimento") {
            DataVencimento = LerDataHoraVS(v);
        } else if (chave == "027-000") {
            // Written by GravarTransacao as the transaction name and its number, for instance
            // Digital Pagar|12. CNF and NCN take it apart again; when it is empty they send no
            // confirmation or undo.
            Finalizacao = v;
        } else if (chave == "estabelecimento") {
            Estabelecimento = v;
        } else if (chave == "transacao_rede_cnpj") {
            NFCeSAT.CNPJCredenciadora = v;
        } else if (chave == "transacao_cartao_numero") {
            // The stored number is already masked, but its last four digits survive:
            // 123456******3456 gives 3456.
            const std::string d = util::OnlyNumbers(v);
            NFCeSAT.UltimosQuatroDigitos = d.size() > 4 ? d.substr(d.size() - 4) : d;
        } else {
            // Numbered lines and unknown names go to the base class. Keys matched above with an
            // empty branch, such as the short receipt, are left out of the properties and do not
            // get here.
            ProcessarTipoInterno(linha);
        }
    }
    // The first copy gives the line count and the second is used when the first is empty.
    // ProcessarResposta takes a count of 0 to mean that there is nothing to print.
    QtdLinhasComprovante = static_cast<int>(
        !ImagemComprovante1aVia.empty() ? ImagemComprovante1aVia.size() : ImagemComprovante2aVia.size());
    Parcelas.clear();
    if (temValor && temVencimento) {
        const auto valores = LerListaVS(parcelasValor);
        const auto vencimentos = LerListaVS(parcelasVencimento);
        // Lists of different length cannot be paired, so then no instalment is made. Entry 0 is
        // not turned into one: lists of four entries give three instalments.
        if (valores.size() == vencimentos.size())
            for (std::size_t i = 1; i < valores.size(); ++i) {
                TOrviTEFRespParcela p;
                p.Vencimento = LerDataHoraVS(vencimentos[i]);
                p.Valor = LerNumeroVS(valores[i]);
                Parcelas.push_back(p);
            }
    }
}

// ---- the client ----

const std::string& TOrviTEFDVeSPague::Terminador() {
    // Added to each frame sent and awaited at the end of each one received, so both directions
    // depend on this exact sequence of line breaks and tabs.
    static const std::string t = "\r\n\t\t\r\n\t\t\t\r\n\t\t\r\n\t";
    return t;
}

TOrviTEFDVeSPague::TOrviTEFDVeSPague(TOrviTEFD* owner) : TOrviTEFDClassDireta(owner) {
    // No exchange files: this client talks over a socket. The response must be of its own type,
    // because ObterRetornoTransacao casts Resp() to it without a check.
    Configurar(gpVeSPague, "VeSPague", "", "", "", "", "");
    SetResp(std::make_unique<TOrviTEFDRespVeSPague>());
}

TOrviTEFDVeSPague::~TOrviTEFDVeSPague() {
    if (fSocket) fSocket->Fechar();
}

std::unique_ptr<TOrviTEFDResp> TOrviTEFDVeSPague::NovaResposta() const {
    return std::make_unique<TOrviTEFDRespVeSPague>();
}

void TOrviTEFDVeSPague::SetTimeOut(int ms) {
    // This is the length of one wait, not of the whole. TransmitirComando repeats the wait and
    // lets the host interrupt in between; EsperaMaxima sets the overall limit.
    if (ms < 100) throw EOrviTEFDErro("Valor mínimo deve ser 100");
    fTimeOut = ms;
}

std::string TOrviTEFDVeSPague::ErroSocket(const std::string& titulo, int codigo) const {
    return titulo + "\r\nEndereço: " + EnderecoIP + "\r\nPorta: " + Porta + "\r\nErro: " + sys::IntToStr(codigo) + "-" +
           TOrviTEFSocket::DescricaoErro(codigo);
}

int TOrviTEFDVeSPague::Conectar() {
    if (!fSocket) fSocket = std::make_unique<TOrviTEFSocket>();
    // An old connection is closed first, so calling this again reconnects. Failure comes back as a
    // socket code and is not thrown; each caller decides whether to try again.
    fSocket->Fechar();
    return fSocket->Conectar(util::Trim(EnderecoIP), util::Trim(Porta));
}

int TOrviTEFDVeSPague::Desconectar() { return fSocket ? fSocket->Fechar() : 0; }

void TOrviTEFDVeSPague::LogFrame(const std::string& marca, const std::string& bytes) {
    std::string texto;
    // The copy for the log is converted to UTF-8 and masked line by line; the bytes sent or
    // received are not changed. fOcultarInformacao is set by ColetarInformacoes for the one frame
    // that carries a typed answer.
    for (const auto& linha : DividirLinhas(sys::Cp1252ToUtf8(bytes))) {
        const std::size_t p = linha.find('=');
        const std::string chave = NomeDoParametro(linha);
        std::string l = linha;
        if (p != std::string::npos) {
            if (ChaveSecreta(chave) || (chave == "automacao_coleta_informacao" && fOcultarInformacao))
                l = linha.substr(0, p + 1) + "\"***\"";
            else if (chave == "transacao_cartao_numero")
                l = linha.substr(0, p + 1) + Aspas(CartaoMascarado(linha.substr(p + 1)));
        }
        texto += l + "\r\n";
    }
    GravaLog(marca + texto);
}

void TOrviTEFDVeSPague::EnviarFrame() {
    const std::string frame = ReqVS.FrameEnvio();
    LogFrame("TRANSMITINDO ->\r\n", frame);
    // Without a socket object the result is treated as not connected. The outcome is logged before
    // the exception, so failed transmissions appear in the log too.
    const int erro = fSocket ? fSocket->Enviar(frame + Terminador()) : kSocketNaoConectado;
    GravaLog("  TRANSMITIDO, (" + sys::IntToStr(erro) + ") " + TOrviTEFSocket::DescricaoErro(erro) + "\r\n");
    if (erro != 0) throw EOrviTEFDErro(ErroSocket("Erro ao Transmitir Comando para V&SPague", erro));
}

void TOrviTEFDVeSPague::EnviarInterrupcao(std::int64_t sequencia) {
    // The frame is built from nothing, with the number after the given one and return code 9. No
    // answer is awaited here, and ReqVS stays in collection mode until another frame is started or
    // the caller restores it.
    ReqVS.Clear();
    ReqVS.IsColeta = true;
    ReqVS.SetSequencial(sequencia + 1);
    ReqVS.SetRetorno(9);
    EnviarFrame();
}

std::string TOrviTEFDVeSPague::Mensagem() {
    return RespVS.GetParamString(RespVS.IsColeta ? "automacao_coleta_mensagem" : "mensagem");
}

void TOrviTEFDVeSPague::ReconectarSePreciso() {
    // Does nothing unless an earlier wait was abandoned. The new connection knows nothing of the
    // old conversation, so fFinalizado is set and IniciarSessao opens another one.
    if (!fReconectar || !fSocket) return;
    fReconectar = false;
    fFinalizado = true;
    GravaLog("** Reconectando ao V&SPague");
    const int erro = Conectar();
    if (erro != 0) {
        // The need to reconnect stays noted, so that the next operation tries again.
        fReconectar = true;
        throw EOrviTEFDErro(ErroSocket("Erro ao conectar no V&SPague", erro));
    }
}

void TOrviTEFDVeSPague::TransmitirComando() {
    if (!fSocket || !fSocket->Conectado()) throw EOrviTEFDErro("TEF " + Name + " não inicializado");
    // Cleared before sending: if the transmission fails, no return code of the previous answer is
    // left for callers such as NCN, which looks at it after an exception.
    RespVS.Clear();
    fRetornoPresente = false;
    auto enviar = [this] {
        // Runs for service frames only, and again for each resend, so the stored copy of a payment
        // follows a changed sequence number.
        if (fAntesDoFrame && !ReqVS.IsColeta) fAntesDoFrame();
        EnviarFrame();
    };
    try {
        enviar();
    } catch (const EOrviTEFDErro&) {
        // Just a reset or missing connection earns a second attempt, after one second and with the
        // same frame. Any other error, or a second failure, goes to the caller.
        const int e = fSocket->UltimoErro();
        if (e != kSocketResetado && e != kSocketNaoConectado) throw;
        GravaLog("** Tentando Re-conexao");
        Desconectar();
        Owner().Esperar(1000);
        Conectar();
        enviar();
    }
    // The steady clock is not affected by changes to the system time. It runs from the first
    // transmission and is not restarted for a resend.
    const auto inicio = std::chrono::steady_clock::now();
    // The connection is dropped when the wait ends without an answer: a late
    // one must never be read as the answer to the next request.
    auto abandonar = [this](const std::string& motivo) {
        // fIncerta tells CRT and CHQ that the payment may have been approved, so they keep the
        // copy to be undone. The other two flags make the next IniciarSessao connect again and
        // open a new conversation.
        fIncerta = true;
        fReconectar = true;
        fFinalizado = true;
        Desconectar();
        throw EOrviTEFDGPNaoResponde(motivo);
    };
    for (;;) {
        GravaLog("Aguardando Resposta do V&SPague");
        std::string dados;
        const int erro = fSocket->ReceberAte(Terminador(), fTimeOut, dados);
        if (erro == 0) {
            LogFrame("<- RECEBIDO\r\n", dados);
            RespVS.SetFrameEnvio(dados);
            // A result code is a number: "OK" or an empty one says nothing of the transaction.
            const std::string retorno =
                util::Trim(RespVS.GetParamString(RespVS.IsColeta ? "automacao_coleta_retorno" : "retorno"));
            // At most nine digits, so that the number fits an int. 0 and 10 count as present; OK
            // and empty text do not, although Retorno reads these as 0.
            fRetornoPresente = !retorno.empty() && retorno.size() <= 9 &&
                               std::all_of(retorno.begin(), retorno.end(), [](char c) { return c >= '0' && c <= '9'; });
            const int r = RespVS.Retorno();
            // Code 2 refuses the sequence number: the one from the answer is taken over and the
            // same frame sent again. The frame is otherwise unchanged, and a payment's copy is
            // recorded again before it leaves.
            if (r == 2 && fRetornoPresente) {
                ReqVS.SetSequencial(RespVS.Sequencial());
                enviar();
                continue;
            }
            // The program is told to stop before TratarRetorno closes the conversation and reports
            // the error.
            if (r == 9) {
                GravaLog("** Erro de dados inválidos **");
                EnviarInterrupcao(ReqVS.Sequencial());
            }
            TratarRetorno(r);
            return;
        }
        GravaLog("<- ERRO, (" + sys::IntToStr(erro) + ") " + TOrviTEFSocket::DescricaoErro(erro));
        // The rest of an oversized answer would still be in the connection, so it is given up
        // together with the connection.
        if (erro == kSocketMensagemLonga)
            abandonar(ErroSocket("Resposta do V&SPague recusada: maior que o limite de " +
                                     sys::IntToStr(static_cast<std::int64_t>(fSocket->TamanhoMaximo / 1024)) + " KiB",
                                 erro));
        // The frame had already left when the connection failed, so the result is unknown, not
        // refused.
        if (erro != kSocketTempoEsgotado) {
            fIncerta = true;
            throw EOrviTEFDErro(ErroSocket("Erro ao Receber resposta do V&SPague", erro));
        }
        // Only a timed-out wait gets this far. The host may now ask for an interruption; without
        // the callback the loop goes on.
        bool interromper = false;
        if (Owner().OnAguardaResp) Owner().OnAguardaResp("23", 0, interromper);
        if (interromper) {
            GravaLog("** Interrompido pelo usuário **");
            try {
                // Telling the program is an attempt only: when it fails, that is logged and the
                // wait is given up all the same.
                EnviarInterrupcao(ReqVS.Sequencial());
            } catch (const std::exception& e) {
                GravaLog(Name + " Interrupção não enviada: " + e.what());
            }
            abandonar("Transação TEF interrompida pelo operador.");
        }
        const auto passados =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - inicio).count();
        // A limit of 0 or less waits without end. The limit is checked between waits, so it can be
        // overrun by part of one: with 30 seconds and waits of 20, the loop gives up after about
        // 40.
        if (EsperaMaxima > 0 && passados >= EsperaMaxima) {
            GravaLog("** Sem resposta em " + sys::IntToStr(EsperaMaxima) + " segundos **");
            abandonar("O V&SPague não respondeu em " + sys::IntToStr(EsperaMaxima) + " segundos.");
        }
    }
}

void TOrviTEFDVeSPague::TratarRetorno(int retorno) {
    // Codes 0, 1 and 3 pass. For others the program's own message is preferred; a code with
    // neither a message nor a text below, such as 4, returns quietly and the caller sees it
    // through Retorno.
    if (retorno < 2 || retorno == 3) return;
    std::string texto = Mensagem();
    if (texto.empty()) {
        switch (retorno) {
            case 2: texto = "Sequencial Inválido"; break;
            case 5:
            case 9: texto = "Parâmetros insuficientes ou inválidos"; break;
            case 8: texto = "Tempo limite de espera excedido"; break;
            default: return;
        }
    }
    if (retorno == 9) {
        // Back to the number of the last service frame. If the service was 7 and a collection
        // reply 12, the interruption went out as 13, and finalizar must follow as 8. The message
        // was read before this, since closing overwrites RespVS.
        ReqVS.SetSequencial(ReqVS.SequencialServico());
        try {
            // Cannot go round in circles: FinalizarSessao sets fFinalizado before sending, so a
            // second code 9 finds the conversation closed and returns at once.
            FinalizarSessao();
        } catch (const std::exception& e) {
            GravaLog(Name + " Finalizar após dados inválidos falhou: " + e.what());
        }
    }
    throw EOrviTEFDSTSInvalido(texto);
}

void TOrviTEFDVeSPague::IniciarSessao() {
    // Comes before the test of fFinalizado, because reconnecting sets that flag. With a
    // conversation already open the method ends there and sends nothing.
    ReconectarSePreciso();
    if (!fFinalizado) return;
    // A program that never opens the conversation is not waited for forever.
    for (int tentativa = 0; tentativa < std::max(1, TentativasFinalizar); ++tentativa) {
        // Open while the frame is under way, so that TratarRetorno can close the conversation
        // after code 9. Any exception marks it closed again.
        fFinalizado = false;
        ReqVS.SetServico("iniciar");
        ReqVS.AddParamString("aplicacao", Aplicacao);
        ReqVS.AddParamString("versao", AplicacaoVersao);
        ReqVS.AddParamString("aplicacao_tela", AplicacaoTela);
        ReqVS.AddParamString("terminal", Terminal);
        try {
            TransmitirComando();
        } catch (...) {
            fFinalizado = true;
            throw;
        }
        // The program may count lower than the client. If 5 was sent and 1 came back, 1 is taken
        // over and the next service goes out as 2.
        if (RespVS.Sequencial() < ReqVS.Sequencial()) ReqVS.SetSequencial(RespVS.Sequencial());
        // Code 1 alone is not enough; the answer must also name the service iniciar. Otherwise the
        // request is made again.
        if (RespVS.Retorno() == 1 && RespVS.Servico() == "iniciar") return;
    }
    fFinalizado = true;
    throw EOrviTEFDErro("V&SPague não iniciou a conversa após " + sys::IntToStr(TentativasFinalizar) + " tentativas");
}

void TOrviTEFDVeSPague::FinalizarSessao() {
    if (fFinalizado) return;
    // Set before sending, so a failed close still counts as closed. A caller that wants to repeat
    // it must reset the flag, as FinalizarRequisicao does.
    fFinalizado = true;
    ReqVS.SetServico("finalizar");
    TransmitirComando();
    if (RespVS.Sequencial() < ReqVS.Sequencial()) ReqVS.SetSequencial(RespVS.Sequencial());
}

std::vector<std::string> TOrviTEFDVeSPague::LinhasDaRequisicao() {
    // What the host added to the request; the request's own numbered fields
    // (header, ID, amount of the last exchange) are not protocol lines.
    std::vector<std::string> linhas;
    for (const auto& l : Req().Conteudo().Linhas())
        if (!l.empty() && !util::CharIsNum(l[0])) linhas.push_back(l);
    return linhas;
}

void TOrviTEFDVeSPague::GravarTransacao(TOrviTEFArquivo& c, const std::string& header, const std::string& transacao,
                                        std::int64_t seq, double valor, const std::string& documentoVinculado) const {
    // These lines let a transaction be recognised from a backup copy alone: header, sequence,
    // document and amount. Without a document the client's own ID stands in.
    c.GravaInformacao(899, 100, header);
    c.GravaInformacao(899, 101, sys::IntToStr(seq));
    c.GravaInformacao(899, 102, documentoVinculado.empty() ? sys::IntToStr(fpIDSeq) : documentoVinculado);
    // The amount is kept in whole cents, and rounding absorbs binary fractions: 12.34 times 100
    // may fall just short of 1234 but is stored as 1234.
    c.GravaInformacao(899, 103, sys::IntToStr(static_cast<std::int64_t>(std::llround(valor * 100))));
    c.GravaInformacao(27, 0, transacao + "|" + sys::IntToStr(seq));
}

int TOrviTEFDVeSPague::ExecutarTransacao(const std::string& transacao, const std::string& header, double valor,
                                         const std::string& documentoVinculado, const std::vector<std::string>& dados) {
    // Refuses a second transaction started while the first is still being collected, for instance
    // from a host callback.
    if (AguardandoResposta()) throw EOrviTEFDErro("Requisição anterior não concluida");
    fCancelandoTransacao = util::UpperCase(transacao) == "ADMINISTRACAO CANCELAR";
    IniciarSessao();
    ReqVS.SetServico("executar");
    ReqVS.AddParamString("transacao", transacao);
    // A zero amount is not sent at all, which is how administrative transactions without a value
    // go out.
    if (valor > 0) ReqVS.AddParamDouble("transacao_valor", valor);
    if (!TransacaoOpcao.empty()) ReqVS.AddParamString("transacao_opcao", TransacaoOpcao);
    if (transacao == TransacaoCRT) ReqVS.AddParamInteger("transacao_valor_ajuste", 0);
    // These lines come last and are appended without a search for duplicates; they must already
    // have the form name="value".
    for (const auto& l : dados) ReqVS.Params.push_back(EscaparTexto(l));
    // Noted before sending, because RecusarIncerta needs the number when TransmitirComando throws.
    // It is set again below, since a resend after code 2 may have changed it.
    fSequencialTransacao = ReqVS.Sequencial();
    // A payment's request is recorded before each time it leaves (not the conversation's opening).
    fAntesDoFrame = std::exchange(fRegistrarEnvio, nullptr);
    TransmitirComando();
    fAntesDoFrame = nullptr;
    const int r = RespVS.Retorno();
    // Cleared before the code is looked at, so a refused transaction leaves no data of an earlier
    // one behind.
    Resp().Clear();
    if (r >= 2) return r;
    const std::int64_t seq = ReqVS.Sequencial();
    fSequencialTransacao = seq;
    GravarTransacao(Resp().Conteudo, header, transacao, seq, valor, documentoVinculado);
    Resp().TipoGP = gpVeSPague;
    // The request is rebuilt to describe what was sent; ProcessarResposta and CopiarResposta read
    // its header later. Lines taken from it by LinhasDaRequisicao were copied before the call.
    Req().Clear();
    Req().SetHeader(header);
    Req().SetID(static_cast<int>(seq));
    Req().SetDocumentoVinculado(documentoVinculado);
    Req().SetValorTotal(valor);
    return r;
}

bool TOrviTEFDVeSPague::ExecutarTransacao(const std::string& header, double valor) {
    // Any header other than CHQ and CNC is sent under the card payment's name. The result is true
    // for codes below 2.
    const std::string nome = header == "CHQ" ? TransacaoCHQ : header == "CNC" ? TransacaoCNC : TransacaoCRT;
    return ExecutarTransacao(nome, header, valor, "", {}) < 2;
}

int TOrviTEFDVeSPague::ObterRetornoTransacao() {
    fAguardandoResposta = true;
    Owner().BloquearMouseTeclado(true);
    // Undoes both the waiting flag and the keyboard lock. It has to run on every way out, or the
    // next transaction would be refused and the operator locked out.
    auto fim = [this] {
        fAguardandoResposta = false;
        Owner().BloquearMouseTeclado(false);
    };
    try {
        if (RespVS.IsColeta) ColetarInformacoes();
        const int r = RespVS.Retorno();
        // A refusal returns before anything from the answer is stored in Resp().
        if (r >= 2) {
            fim();
            return r;
        }
        auto& resp = static_cast<TOrviTEFDRespVeSPague&>(Resp());
        resp.Conteudo.GravaInformacao(899, 101, sys::IntToStr(RespVS.Sequencial()));
        bool comprovante = false;
        for (const auto& entrada : RespVS.Params) {
            const std::size_t p = entrada.find('=');
            if (p == std::string::npos) continue;
            const std::string nome = NomeDoParametro(entrada);
            if (nome.find("transacao_comprovante_") != std::string::npos) comprovante = true;
            // Return code, sequence and service belong to the conversation and not to the
            // transaction, so they are not stored.
            if (nome.empty() || std::string("retorno,sequencial,servico").find(nome) != std::string::npos) continue;
            resp.GravaInformacao(nome, entrada.substr(p + 1));
        }
        // The program confirmed a transaction that already has its receipt.
        if (comprovante && r == 1) resp.Conteudo.GravaInformacao(27, 0, "");
        // Runs after the last change to the content, so that a finalisation emptied just above
        // also empties Finalizacao, and CNF then has nothing to send.
        resp.ConteudoToProperty();
        fim();
        return r;
    } catch (...) {
        fim();
        throw;
    }
}

void TOrviTEFDVeSPague::ColetarInformacoes() {
    TOrviTEFD& o = Owner();
    // Collection frames overwrite the sequence in ReqVS. This number is put back at the end, so
    // that the next service counts on from the service frame and not from the last question.
    const std::int64_t sequenciaInicial = ReqVS.Sequencial();
    // Answers by the sequence number of their question. The cancellation texts below take the sale
    // date from 3, the document from 4 and the amount from 5; a missing answer shows as empty
    // text.
    std::map<std::int64_t, std::string> respostas;
    auto resposta = [&](std::int64_t n) {
        auto it = respostas.find(n);
        return it == respostas.end() ? std::string() : it->second;
    };
    bool confirmacaoExibida = false;
    auto semBloqueio = [&](const std::function<void()>& chamada) {
        // ObterRetornoTransacao has locked keyboard and mouse, so they are released while the host
        // asks the operator. The lock returns even after an exception, and only if it was there
        // before.
        const bool bloqueado = o.TecladoBloqueado();
        if (bloqueado) o.BloquearMouseTeclado(false);
        try {
            chamada();
        } catch (...) {
            if (bloqueado) o.BloquearMouseTeclado(true);
            throw;
        }
        if (bloqueado) o.BloquearMouseTeclado(true);
    };
    auto restaurar = [&] {
        fOcultarInformacao = false;
        ReqVS.Clear();
        ReqVS.IsColeta = false;
        ReqVS.SetSequencial(sequenciaInicial);
    };
    try {
        // Each pass answers one question, and TransmitirComando brings the next into RespVS. The
        // loop ends when the answer is no longer a collection frame or its code is not 0.
        while (RespVS.IsColeta && RespVS.Retorno() == 0) {
            std::string pergunta = RespVS.GetParamString("automacao_coleta_mensagem");
            const std::string mascara = RespVS.GetParamString("automacao_coleta_mascara");
            const std::string tipoTexto = RespVS.GetParamString("automacao_coleta_tipo");
            const char tipo = tipoTexto.empty() ? ' ' : tipoTexto[0];
            const std::vector<std::string> opcoes = RespVS.GetParamStrings("automacao_coleta_opcao");
            const std::vector<std::string> video = RespVS.GetParamStrings("automacao_coleta_video_mensagem");

            if (fCancelandoTransacao && !confirmacaoExibida &&
                util::UpperCase(pergunta).find("SOLICITANDO") != std::string::npos) {
                confirmacaoExibida = true;
                const std::string texto = "Data da Venda: " + resposta(3) + "\r\nValor da Venda: " + resposta(5) +
                                          "\r\nDocto: " + resposta(4) +
                                          "\r\n\r\nConfirma o cancelamento desta transação?";
                if (o.DoExibeMsg(opmYesNo, texto) == mrNo) pergunta.clear();
                else fSalvarBackup = false;
            }

            bool temResposta = false;
            bool digitada = false;
            std::string valor;
            // The form of the question decides: a type without options is typed in, neither of
            // them just shows the message, a single option is taken without asking, exactly Sim
            // and Não become a yes/no question, and anything else is a menu.
            if (opcoes.empty() && tipo != ' ') {
                std::string r;
                bool digitado = false;
                semBloqueio([&] { OnObtemCampo(pergunta, mascara, tipo, r, digitado); });
                valor = r;
                temResposta = true;
                digitada = true;
            } else if (opcoes.empty()) {
                if (!pergunta.empty()) o.DoExibeMsg(opmExibirMsgOperador, pergunta);
            } else if (opcoes.size() == 1) {
                valor = opcoes[0];
                temResposta = true;
            } else if (opcoes.size() == 2 && opcoes[0] == "Sim" && opcoes[1] == "Não") {
                const int m = o.DoExibeMsg(opmYesNo, pergunta);
                if (m == mrYes || m == mrNo) {
                    valor = m == mrYes ? "Sim" : "Não";
                    temResposta = true;
                }
            } else {
                int item = -1;
                semBloqueio([&] { OnExibeMenu(pergunta, opcoes, video, item); });
                // The index comes from the host and starts at -1. Out of range means no choice,
                // and the reply then carries no information.
                if (item >= 0 && item < static_cast<int>(opcoes.size())) {
                    valor = opcoes[static_cast<std::size_t>(item)];
                    temResposta = true;
                }
            }

            // Read before the frame is rebuilt: the reply repeats the number of the question.
            // IsColeta must be set before SetSequencial, since Clear turned it off and it picks
            // the parameter name.
            const std::int64_t seq = RespVS.Sequencial();
            ReqVS.Clear();
            ReqVS.IsColeta = true;
            ReqVS.SetSequencial(seq);
            if (temResposta) {
                // Numbers are rewritten in the form of the protocol, with a point and no spare
                // zeros. Unreadable input becomes 0.
                if (tipo == 'N') valor = NumeroVS(sys::StrToFloatDef(util::Trim(valor), 0));
                ReqVS.AddParamString("automacao_coleta_informacao", valor);
                respostas[seq] = valor;
            }

            if (fCancelandoTransacao && !confirmacaoExibida && util::UpperCase(pergunta) == "VALOR CANCELAMENTO") {
                confirmacaoExibida = true;
                const std::string texto = "Data da Venda: " + resposta(3) + "\r\nValor da Venda: " + resposta(5) +
                                          "\r\nValor a Cancelar: " + resposta(7) + "\r\nDocto: " + resposta(4) +
                                          "\r\n\r\nConfirma o cancelamento desta transação?";
                if (o.DoExibeMsg(opmYesNo, texto) != mrNo) fSalvarBackup = false;
            }

            ReqVS.SetRetorno(0);
            // What the operator typed (a card number, an expiry, a password)
            // stays out of the log; menu choices and amounts are kept.
            fOcultarInformacao = digitada && tipo != 'N';
            TransmitirComando();
            fOcultarInformacao = false;
        }
    } catch (...) {
        // The same restoration runs after failure and success, so no typed answer stays in ReqVS
        // and hiding in the log does not carry over to other frames.
        restaurar();
        throw;
    }
    restaurar();
}

void TOrviTEFDVeSPague::FinalizarRequisicao() {
    // An open question is answered before the conversation is closed. The message is then read at
    // once, because closing replaces the contents of RespVS.
    if (RespVS.Retorno() == 0 && RespVS.IsColeta) ColetarInformacoes();
    const std::string texto = Mensagem();
    if (!fFinalizado) {
        // Repeated until the program answers 1, within a bound.
        bool fechada = false;
        for (int i = 0; i < std::max(1, TentativasFinalizar) && !fechada; ++i) {
            // FinalizarSessao sets the flag itself and would return without sending on the second
            // round.
            fFinalizado = false;
            try {
                FinalizarSessao();
                fechada = RespVS.Retorno() == 1;
            } catch (const std::exception& e) {
                GravaLog(Name + " Finalizar: " + e.what());
            }
        }
        // Counted as closed even when the program did not agree, so that the next operation opens
        // a new conversation. The operator sees the message only after this.
        fFinalizado = true;
        if (!fechada) GravaLog(Name + " conversa não finalizada após " + sys::IntToStr(TentativasFinalizar) + " tentativas");
    }
    if (!texto.empty()) Owner().DoExibeMsg(opmOK, texto);
}

void TOrviTEFDVeSPague::ProcessarResposta() {
    VerificarRequisicaoIniciada();
    GravaLog(Name + " ProcessarResposta: " + Req().Header());
    TOrviTEFD& o = Owner();
    o.SetEstadoResp(respProcessando);
    // Without a receipt there is nothing to print or confirm: the operator's text is shown and the
    // conversation closed.
    if (Resp().QtdLinhasComprovante <= 0) {
        if (!Resp().TextoEspecialOperador.empty()) o.DoExibeMsg(opmOK, Resp().TextoEspecialOperador);
        FinalizarRequisicao();
        return;
    }
    // On a list of its own: the card payments of the sale still pending are
    // neither reported with this receipt nor dropped after it.
    TOrviTEFDRespostasPendentes& pendentes = o.RespostasPendentes();
    TOrviTEFDRespostasPendentes guardadas;
    // The swap leaves the host's list empty for this receipt alone. The balance still to pay moved
    // away with the rest and is copied back, since it belongs to the sale.
    std::swap(guardadas, pendentes);
    pendentes.SaldoAPagar = guardadas.SaldoAPagar;
    auto restaurar = [&] {
        fSalvarBackup = true;
        pendentes.Clear();
        std::swap(guardadas, pendentes);
    };
    // The list owns a copy, so later changes to Resp() do not reach the receipt being printed. The
    // reference pendente holds until restaurar clears the list.
    auto copia = CriarResposta(Tipo());
    copia->Assign(Resp());
    TOrviTEFDResp& pendente = pendentes.Add(std::move(copia));
    try {
        if (fCancelandoTransacao) {
            // Taken by value, so that CNF does not work on strings inside the list. With one entry
            // in that list, CNF also closes the conversation.
            const std::string rede = pendente.Rede, nsu = pendente.NSU, doc = pendente.DocumentoVinculado,
                              fin = pendente.Finalizacao;
            o.CNF(rede, nsu, fin, doc);
        }
        ImprimirRelatorio();
        fSalvarBackup = true;
        // Must run before restaurar, which clears the list that the callback receives.
        if (o.OnDepoisConfirmarTransacoes) o.OnDepoisConfirmarTransacoes(pendentes);
    } catch (...) {
        restaurar();
        throw;
    }
    restaurar();
}

// ---- operations ----

void TOrviTEFDVeSPague::Inicializar() {
    if (fInicializado) return;
    // Required at the start because ColetarInformacoes calls both callbacks without testing them.
    if (!OnExibeMenu) throw EOrviTEFDErro("Evento \"OnExibeMenu\" não programado");
    if (!OnObtemCampo) throw EOrviTEFDErro("Evento \"OnObtemCampo\" não programado");
    int erro = Conectar();
    // Only a refused connection suggests that the program is not running. It is started if allowed
    // and fully configured, then tried up to ten times, one second apart; a different error ends
    // the attempts early.
    if (erro == kSocketRecusado && AutoAtivarGP && !GPExeName().empty() && !GPExeParams.empty()) {
        AtivarGP();
        for (int i = 0; i < 10 && erro == kSocketRecusado; ++i) {
            Owner().Esperar(1000);
            GravaLog("Tentativa de conexão " + sys::IntToStr(i));
            Desconectar();
            erro = Conectar();
        }
    }
    if (erro != 0) throw EOrviTEFDErro(ErroSocket("Erro ao conectar no V&SPague", erro));
    if (!EnderecoLocal(util::Trim(EnderecoIP)))
        GravaLog(Name + " conectado a " + EnderecoIP + ":" + Porta + " (fora desta máquina, sem criptografia)");
    GravaLog(Name + " Inicializado VeSPague");
    ResolverEnviosDevidos();
    // The conversation is opened before pending transactions are settled, since confirming and
    // undoing send frames in it. fInicializado is set last, so a failure on the way makes the next
    // call go through the steps again.
    IniciarSessao();
    VerificarTransacoesPendentesClass(true);
    fInicializado = true;
}

void TOrviTEFDVeSPague::DesInicializar() {
    Desconectar();
    // No closing frame is sent; the flag makes the next initialisation open a new conversation.
    fFinalizado = true;
    TOrviTEFDClass::DesInicializar();
}

void TOrviTEFDVeSPague::VerificaAtivo() {
    if (fInicializado) TOrviTEFDClass::VerificaAtivo();
    else Inicializar();
}

void TOrviTEFDVeSPague::AtivarGP() {
    if (GPExeName().empty()) throw EOrviTEFDErro("Linha de comando de execuçao do V&SPague Cliente não definida");
    if (GPExeParams.empty())
        throw EOrviTEFDErro(
            "Parametros de Execução para o V&SPague Cliente não informados\r\nEspecifique: IPSerividor Porta  "
            "Exemplo:\r\n200.111.222.333 65432");
    GravaLog("Ativando V&SPague Client: " + GPExeName() + " " + GPExeParams);
    std::vector<std::string> args;
    // Repeated blanks give no empty arguments. Each blank separates, so an argument cannot contain
    // one.
    for (auto& a : util::SplitString(GPExeParams, " "))
        if (!a.empty()) args.push_back(a);
    IniciarPrograma(args);
    Owner().Esperar(2000);
    Owner().RestaurarFocoAplicacao();
}

void TOrviTEFDVeSPague::VerificarTransacoesPendentesClass(bool) {
    // A printer that cannot be read is treated as state O, which is not free. Pending payments are
    // then not confirmed on the strength of an unknown state.
    char estado = 'O';
    try {
        estado = Owner().EstadoECF();
    } catch (const std::exception&) {
        estado = 'O';
    }
    const bool livre = std::string("NOPV").find(estado) == std::string::npos;
    // A coupon that closed took its payments, whatever the printer shows now.
    ConfirmarPendentesBackup(true, livre);
    if (!livre) {
        if (!ListarBackups().empty()) {
            Owner().DoExibeMsg(opmOK,
                               "Há pelo menos uma transação PENDENTE.\r\nFavor realizar o DESFAZIMENTO no menu "
                               "Administrativo -> pedende.\r\nCancelar o cupom fiscal!");
            CancelarTransacoesPendentesClass();
        }
    } else {
        // With no coupon in progress the copies that can be confirmed are confirmed first, so that
        // the cancellation below meets only the remaining ones.
        ConfirmarPendentesBackup();
        // Left: transactions whose answer never came, or of a cancelled coupon.
        if (!ListarBackups().empty()) CancelarTransacoesPendentesClass();
    }
}

void TOrviTEFDVeSPague::ATV() {
    IniciarSessao();
    FinalizarSessao();
}

bool TOrviTEFDVeSPague::ADM() {
    std::string transacao = util::Trim(TransacaoADM);
    // Without a configured transaction, the program is asked for its list and the operator
    // chooses. Names beginning with Cartao or Cheque are left out: their first six letters are
    // searched in the text Cartao|Cheque, while Admini, for instance, is not found there and
    // stays.
    if (transacao.empty()) {
        IniciarSessao();
        ReqVS.SetServico("consultar");
        TransmitirComando();
        if (RespVS.Retorno() == 1) {
            std::vector<std::string> nomes;
            for (const auto& n : RespVS.GetParamStrings("transacao"))
                if (util::Pos(util::Copy(n, 1, 6), "Cartao|Cheque") == 0) nomes.push_back(n);
            std::sort(nomes.begin(), nomes.end());
            Owner().BloquearMouseTeclado(false);
            int item = -1;
            OnExibeMenu("Escolha a Transação", nomes, {}, item);
            if (item >= 0 && item < static_cast<int>(nomes.size())) transacao = nomes[static_cast<std::size_t>(item)];
        }
    }
    if (transacao.empty()) return true;
    int r = ExecutarTransacao(transacao, "ADM", 0, "", LinhasDaRequisicao());
    if (r < 2) r = ObterRetornoTransacao();
    if (r < 2) ProcessarResposta();
    else FinalizarRequisicao();
    // Sends nothing if FinalizarRequisicao has already closed the conversation.
    FinalizarSessao();
    return r < 2;
}

void TOrviTEFDVeSPague::GravarEnvio(const std::string& header, const std::string& transacao, double valor,
                                    const std::string& documentoVinculado) {
    // The copy is made before the answer exists and is marked to be undone, so a stop between
    // sending and answer leaves a trace for the next start.
    TOrviTEFDRespVeSPague copia;
    GravarTransacao(copia.Conteudo, header, transacao, ReqVS.Sequencial(), valor, documentoVinculado);
    copia.SetDesfazer(true);
    // The file name is chosen once. A resend with a new number writes over the same file, leaving
    // one copy for the payment.
    if (fArqEnvio.empty()) fArqEnvio = ProximoArquivoBackup();
    GravaLog(Name + " Requisição " + header + " " + sys::IntToStr(ReqVS.Sequencial()) + " registrada em: " + fArqEnvio);
    // Not sent unless recorded: a failure here stops the payment before it leaves.
    GravarBackup(copia, fArqEnvio);
}

void TOrviTEFDVeSPague::ApagarEnvio() {
    // The hooks go too, or the next service frame could record a payment that is already over.
    fAntesDoFrame = nullptr;
    fRegistrarEnvio = nullptr;
    if (fArqEnvio.empty()) return;
    // The name is emptied before the file is deleted, so that a failing deletion does not leave it
    // for the next payment.
    ApagarArquivoTEF(std::exchange(fArqEnvio, {}));
}

void TOrviTEFDVeSPague::CopiarResposta(std::string& arqBackup) {
    // With a recorded request, its file is written over with the response, so the payment passes
    // from to be undone to answered in one file. The name is given up, and ApagarEnvio then no
    // longer touches it.
    if (fArqEnvio.empty()) return TOrviTEFDClass::CopiarResposta(arqBackup);
    arqBackup = std::exchange(fArqEnvio, {});
    GravaLog(Name + " CopiarResposta: " + Req().Header() + " - " + sys::IntToStr(Req().ID()) + " Arq: " + arqBackup);
    GravarBackup(Resp(), arqBackup);
    Resp().SetArqBackup(arqBackup);
}

bool TOrviTEFDVeSPague::RecusarIncerta(const std::string& header, const std::string& transacao, double valor,
                                       const std::string& documentoVinculado, const std::string& motivo) {
    fIncerta = false;
    fAguardandoResposta = false;
    // The program may still hold it approved: the copy of the request, marked to
    // be undone and never confirmed, settles it at the next start.
    if (fArqEnvio.empty()) {
        TOrviTEFDRespVeSPague copia;
        GravarTransacao(copia.Conteudo, header, transacao, fSequencialTransacao, valor, documentoVinculado);
        copia.SetDesfazer(true);
        try {
            const std::string arq = ProximoArquivoBackup();
            GravaLog(Name + " Transação sem resposta guardada para desfazer: " + arq);
            GravarBackup(copia, arq);
        } catch (const std::exception& e) {
            GravaLog(Name + " Cópia da transação sem resposta não gravada: " + e.what());
        }
    } else {
        GravaLog(Name + " Transação sem resposta guardada para desfazer: " + fArqEnvio);
    }
    // Only the name is forgotten. The file has to stay, unlike in ApagarEnvio, because it is what
    // the next start works from.
    fArqEnvio.clear();
    fAntesDoFrame = nullptr;
    fRegistrarEnvio = nullptr;
    // Nothing of the doubtful transaction remains that could be taken for an approval.
    Resp().Clear();
    Req().Clear();
    Owner().DoExibeMsg(opmOK, motivo + "\r\nTransação TEF não aprovada.");
    return false;
}

std::string TOrviTEFDVeSPague::RespostaDeOutra() {
    // The result of another request (an earlier one's, answered late) is not this transaction's.
    if (!RespVS.IsColeta && RespVS.TemParam("sequencial") && RespVS.Sequencial() == fSequencialTransacao) return {};
    return "Resposta do V&SPague a outra transação (sequencial " + RespVS.GetParamString("sequencial") +
           ", esperado " + sys::IntToStr(fSequencialTransacao) + ").";
}

// Returns empty text for a complete approval. Missing fields are gathered into one message; only
// with none missing are the sequence and then the amount compared.
std::string TOrviTEFDVeSPague::FaltasDaAprovacao(double valor) {
    TOrviTEFDResp& resp = Resp();
    std::vector<std::string> faltas;
    if (!fRetornoPresente) faltas.push_back("código de retorno");
    if (util::Trim(resp.NSU).empty()) faltas.push_back("NSU");
    if (util::Trim(resp.CodigoAutorizacaoTransacao).empty()) faltas.push_back("autorização");
    // Read from the answer itself: the content also holds the amount asked.
    if (!RespVS.TemParam("transacao_valor") || RespVS.GetParamDouble("transacao_valor") <= 0) faltas.push_back("valor");
    std::string texto;
    for (const auto& f : faltas) texto += (texto.empty() ? "" : ", ") + f;
    if (!texto.empty()) return "Resposta do V&SPague sem " + texto + ".";
    if (const std::string outra = RespostaDeOutra(); !outra.empty()) return outra;
    // Cash withdrawn is not part of the sale, and a discount lowers the total. For a sale of
    // 100.00, a total of 120.00 with 20.00 withdrawn fits, and so does 95.00 with a discount of
    // 5.00.
    const double aprovado = ArredondarCentavos(resp.ValorTotal - resp.Saque + resp.Desconto);
    // Both sides are rounded to cents, so half a cent tells equal amounts apart from a difference
    // of one cent.
    if (std::abs(aprovado - ArredondarCentavos(valor)) >= 0.005)
        return "Valor aprovado pelo TEF (R$ " + sys::FormatFloat("0.00", aprovado) +
               ") diferente do valor da transação (R$ " + sys::FormatFloat("0.00", valor) + ").";
    return {};
}

void TOrviTEFDVeSPague::RecusarAprovacao(double valor, const std::string& texto) {
    TOrviTEFDResp& resp = Resp();
    GravaLog(Name + " Aprovação recusada: " + texto);
    // Copied first, because undoing may run another transaction that clears Resp().
    const std::string rede = resp.Rede, nsu = resp.NSU, fin = resp.Finalizacao, doc = resp.DocumentoVinculado;
    try {
        NCN(rede, nsu, fin, valor, doc);
        ApagarEnvio();
    } catch (const std::exception& e) {
        // The copy of the request stays marked to be undone: the next start undoes it.
        GravaLog(Name + " Desfazimento falhou: " + e.what());
        fArqEnvio.clear();
    }
    Owner().DoExibeMsg(opmOK, texto + "\r\nTransação não confirmada.");
}

bool TOrviTEFDVeSPague::CRT(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado,
                            int) {
    VerificarValorTransacao(valor);
    // The PIX setting replaces the card payment only when it reads digital pagar, in any case and
    // with blanks around it; the fixed spelling is then sent.
    const std::string nome =
        util::LowerCase(util::Trim(TransacaoPix)) == "digital pagar" ? std::string("Digital Pagar") : TransacaoCRT;
    int r = 0;
    fIncerta = false;
    // Captured by value, since it runs later, inside TransmitirComando. It needs the sequence
    // number that SetServico has not yet given out at this point.
    fRegistrarEnvio = [=, this] { GravarEnvio("CRT", nome, valor, documentoVinculado); };
    try {
        r = ExecutarTransacao(nome, "CRT", valor, documentoVinculado, LinhasDaRequisicao());
        // A direct answer 1 carries the result as well: it is read either way.
        if (r < 2) r = ObterRetornoTransacao();
    } catch (const EOrviTEFErro& e) {
        // With no doubt about the result there is nothing to undo, so the copy goes and the error
        // reaches the caller.
        if (!fIncerta) {
            ApagarEnvio();
            throw;
        }
        return RecusarIncerta("CRT", nome, valor, documentoVinculado, e.what());
    } catch (...) {
        ApagarEnvio();
        throw;
    }
    if (r >= 2) {
        ApagarEnvio();
        FinalizarRequisicao();
        return false;
    }
    // An answer without what an approval needs, or of another amount, is no payment: undone, never confirmed.
    const std::string faltas = FaltasDaAprovacao(valor);
    if (!faltas.empty()) {
        RecusarAprovacao(valor, faltas);
        return false;
    }
    return ProcessarPagamento(indiceFPG_ECF, valor);
}

bool TOrviTEFDVeSPague::ProcessarPagamento(const std::string& indiceFPG_ECF, double valor) {
    try {
        ProcessarRespostaPagamento(indiceFPG_ECF, valor);
    } catch (...) {
        // Not yet recorded as an approval: the copy of the request undoes it at the next start.
        fArqEnvio.clear();
        throw;
    }
    // Refused before it was recorded (and undone there): the request's copy goes.
    ApagarEnvio();
    return true;
}

bool TOrviTEFDVeSPague::CHQ(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado,
                            const std::string&, char, const std::string&, TDateTime, const std::string&,
                            const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&, const std::string&, const std::string&) {
    // Amount and document are the only arguments used; the cheque details have no names here, as
    // the program asks for what it needs through collection frames.
    VerificarValorTransacao(valor);
    int r = 0;
    fIncerta = false;
    fRegistrarEnvio = [=, this] { GravarEnvio("CHQ", TransacaoCHQ, valor, documentoVinculado); };
    try {
        r = ExecutarTransacao(TransacaoCHQ, "CHQ", valor, documentoVinculado, {});
        if (r < 2) r = ObterRetornoTransacao();
    } catch (const EOrviTEFErro& e) {
        if (!fIncerta) {
            ApagarEnvio();
            throw;
        }
        return RecusarIncerta("CHQ", TransacaoCHQ, valor, documentoVinculado, e.what());
    } catch (...) {
        ApagarEnvio();
        throw;
    }
    if (r >= 2) {
        ApagarEnvio();
        FinalizarRequisicao();
        return false;
    }
    // A cheque consult may carry no NSU nor authorisation; its result code must be there.
    const std::string recusa = fRetornoPresente ? RespostaDeOutra() : "Resposta do V&SPague sem código de retorno.";
    if (!recusa.empty()) {
        RecusarAprovacao(valor, recusa);
        return false;
    }
    return ProcessarPagamento(indiceFPG_ECF, valor);
}

bool TOrviTEFDVeSPague::CNC(const std::string& rede, const std::string& nsu, TDateTime dataHoraTransacao, double valor,
                            const std::string&) {
    (void)rede;
    std::vector<std::string> dados;
    // Blanks around the equals sign do no harm, as names are trimmed when read. An empty NSU or a
    // date of 0 is left out, and the program may then ask for it.
    if (!util::Trim(nsu).empty()) dados.push_back("transacao_nsu = " + Aspas(util::Trim(nsu)));
    if (dataHoraTransacao > 0) dados.push_back("transacao_data = " + Aspas(sys::FormatDateTime("dd/mm/yyyy", dataHoraTransacao)));
    int r = ExecutarTransacao(TransacaoCNC, "CNC", valor, "", dados);
    if (r < 2) r = ObterRetornoTransacao();
    if (r >= 2) {
        FinalizarRequisicao();
        return false;
    }
    ProcessarResposta();
    return true;
}

bool TOrviTEFDVeSPague::CNC() {
    // Copied out before the call, because ExecutarTransacao clears the response these values come
    // from.
    const std::string rede = Resp().Rede, nsu = Resp().NSU, aut = Resp().CodigoAutorizacaoTransacao;
    const TDateTime data = Resp().DataHoraTransacaoComprovante;
    const double valor = Resp().ValorTotal;
    return CNC(rede, nsu, data, valor, aut);
}

void TOrviTEFDVeSPague::CNF(const std::string&, const std::string& nsu, const std::string& finalizacao,
                            const std::string&) {
    if (!finalizacao.empty()) {
        if (fReconectar) IniciarSessao();
        // Digital Pagar|12 is sent as transaction Digital Pagar with number 12. Without the bar
        // the whole text is the name and the number is 0.
        const std::size_t p = finalizacao.find('|');
        ReqVS.SetServico("executar");
        ReqVS.AddParamString("transacao", finalizacao.substr(0, p));
        // Replaces the 1 that SetServico wrote: 0 confirms here, while NCN sends 9 to undo. The
        // number must also be set after SetServico, so that the frame refers to the original
        // transaction.
        ReqVS.SetRetorno(0);
        ReqVS.SetSequencial(p == std::string::npos ? 0 : sys::StrToInt64Def(finalizacao.substr(p + 1), 0));
        TransmitirComando();
    }
    TOrviTEFDRespostasPendentes& pendentes = Owner().RespostasPendentes();
    // Several payments are confirmed in one conversation. It is closed when just one is pending or
    // when the last in the list is the one confirmed.
    if (pendentes.Count() == 1 || (pendentes.Count() > 0 && pendentes[pendentes.Count() - 1].NSU == nsu))
        FinalizarRequisicao();
}

void TOrviTEFDVeSPague::NCN(const std::string&, const std::string& nsu, const std::string& finalizacao, double valor,
                            const std::string&) {
    if (finalizacao.empty()) {
        // Nothing was left to undo, so the conversation is only closed.
        FinalizarRequisicao();
        return;
    }
    try {
        if (fReconectar) IniciarSessao();
        const std::size_t p = finalizacao.find('|');
        ReqVS.SetServico("executar");
        ReqVS.AddParamString("transacao", finalizacao.substr(0, p));
        ReqVS.SetRetorno(9);
        ReqVS.SetSequencial(p == std::string::npos ? 0 : sys::StrToInt64Def(finalizacao.substr(p + 1), 0));
        TransmitirComando();
    } catch (const EOrviTEFErro&) {
        // Code 5 means that the program did not accept the undo in this form, so the pending
        // transaction is looked up by NSU and amount. Other errors go to the caller.
        if (RespVS.Retorno() != 5) throw;
        DesfazerTransacaoPendente(nsu, valor);
        return;
    }
    FinalizarRequisicao();
}

void TOrviTEFDVeSPague::DesfazerTransacaoPendente(const std::string& nsu, double valor) {
    std::vector<std::string> dados;
    if (!util::Trim(nsu).empty()) dados.push_back("transacao_nsu=" + Aspas(util::Trim(nsu)));
    if (TemPendencias) TransacaoOpcao = "Confirmar";
    int r = ExecutarTransacao(TransacaoPendente, "ADM", valor, "", dados);
    if (r < 2) r = ObterRetornoTransacao();
    if (TemPendencias) {
        // Reset before the call, so that the flag is already off if finishing the undo throws.
        TemPendencias = false;
        FinalizarDesfazimento();
    } else if (r < 2) {
        ProcessarResposta();
    } else {
        FinalizarRequisicao();
    }
}

std::string TOrviTEFDVeSPague::ObtemDadosPinPad(const std::string& tipoDocumento) {
    std::string resultado;
    // Runs on both ways out. A failed close is only logged, so it hides neither the result nor the
    // first error; clearing the frames removes what was collected and starts the numbering again.
    auto fim = [this] {
        try {
            FinalizarSessao();
        } catch (const std::exception& e) {
            GravaLog(Name + " Finalizar: " + e.what());
        }
        ReqVS.Clear();
        RespVS.Clear();
    };
    try {
        IniciarSessao();
        ReqVS.SetServico("coletar");
        ReqVS.AddParamString("mensagem", tipoDocumento + "E");
        TransmitirComando();
        if (RespVS.Retorno() == 1) {
            const std::string info = RespVS.GetParamString("transacao_informacao");
            ReqVS.SetServico("perguntar");
            // Second step: the value read goes back with C+ for confirmation. Only when both steps
            // answer 1 is it returned; otherwise the result is empty.
            ReqVS.AddParamString("mensagem", tipoDocumento + "C+" + info);
            TransmitirComando();
            if (RespVS.Retorno() == 1) resultado = info;
        }
    } catch (...) {
        fim();
        throw;
    }
    fim();
    return resultado;
}

}  // namespace devices::tef
