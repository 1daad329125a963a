/*
 * Drives the PGWeb library one transaction at a time, looking its functions up by name at run time
 * and converting texts between Windows-1252 and UTF-8. Inicializar loads and starts the library,
 * IniciarTransacao opens an operation and sends its parameters, and ExecutarTransacao calls the
 * library until it stops asking for data. Requests are answered from the settings, by the host
 * program's handlers or on the pin-pad. The outcome lands in fDadosTransacao, while fEmTransacao
 * bars a second operation and idle work in the meantime. Refusals with a message are raised as
 * EOrviTEFPayGoWeb.
 */
#include "devices/tef/clients/pgweb.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <thread>

#include <platform/lib/library.h>
#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>
#include <platform/util/validators.h>

#include "devices/tef/tefclass.h"
#include "devices/tef/teferros.h"

namespace devices::tef {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace pgw;

namespace {

std::string Ansi(const std::string& utf8) { return sys::Utf8ToCp1252(utf8); }
// strnlen stops at the first NUL or at max, so a field the library filled to its last byte, with
// no terminator, is not read past its end.
std::string Utf8(const char* ansi, std::size_t max) { return sys::Cp1252ToUtf8(std::string(ansi, strnlen(ansi, max))); }
template <std::size_t N>
std::string Campo(const char (&c)[N]) {
    // The array's own size N is the limit, so the call works only on real char arrays such as the
    // fields of TPW_GetData, not on a pointer.
    return util::Trim(Utf8(c, N));
}

// Replaces the "%s" and "%d" marks from left to right with the next text in the list. Both marks
// take a ready string, so numbers must be converted first. A mark with no value left becomes empty
// and spare values are ignored: "%s tem %s" with only {"A"} gives "A tem ".
std::string Formatar(std::string modelo, const std::vector<std::string>& valores) {
    std::string r;
    std::size_t i = 0;
    for (std::size_t p = 0; p < modelo.size(); ++p) {
        if (modelo[p] == '%' && p + 1 < modelo.size() && (modelo[p + 1] == 's' || modelo[p + 1] == 'd')) {
            r += i < valores.size() ? valores[i++] : std::string();
            // Skips the letter after '%', which the loop would otherwise copy as ordinary text.
            ++p;
        } else r += modelo[p];
    }
    return r;
}

const char* const kControles[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT", "LF",
                                    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

// Makes control bytes visible in the log: "A\rB" becomes "A[CR]B". The loop variable is unsigned
// because bytes above 127, which UTF-8 accents use, would be negative in a signed char and would
// index kControles before its start.
std::string TraduzirControles(const std::string& s) {
    std::string r;
    for (unsigned char c : s) {
        if (c < 32) r += std::string("[") + kControles[c] + "]";
        else if (c == 127) r += "[DEL]";
        else r += static_cast<char>(c);
    }
    return r;
}

// "0004.0000.0082.0003" against another, group by group as numbers.
int CompararVersao(const std::string& a, const std::string& b) {
    // Missing groups count as 0, and so do groups that are not numbers. "4.0.82" against
    // "0004.0000.0082.0003" is equal in three groups and then compares 0 with 3, which gives -1. A
    // plain text comparison would stop at the leading zeros.
    const auto ga = util::SplitString(a, "."), gb = util::SplitString(b, ".");
    for (std::size_t i = 0; i < std::max(ga.size(), gb.size()); ++i) {
        const std::int64_t x = i < ga.size() ? sys::StrToInt64Def(util::Trim(ga[i]), 0) : 0;
        const std::int64_t y = i < gb.size() ? sys::StrToInt64Def(util::Trim(gb[i]), 0) : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// Groups the cancel and timeout codes of the library and of the pin-pad. ObterDadoPinPad and
// MenuPinPad treat them as an ordinary outcome, returning an empty text or -1 where other failures
// raise an exception.
bool Cancelamento(int ret) {
    return ret == PWRET_CANCEL || ret == PWRET_TIMEOUT || ret == PWRET_PPS_CANCEL || ret == PWRET_PPS_TIMEOUT ||
           ret == PWRET_PPS_CANCEL2 || ret == PWRET_PPS_TIMEOUT2;
}

constexpr const char* kNaoInstalada = "É necessário efetuar uma transação de Instalação";
constexpr const char* kNaoInicializada = "Biblioteca PGWebLib não foi inicializada";
constexpr const char* kNaoIniciada = "Não foi iniciada uma Transação";
constexpr const char* kFalhaPinPad = "Falha na comunicação com o PIN-pad.";
constexpr const char* kIndiceInvalido =
    "O valor de uiIndex informado não corresponde a uma captura de dados deste tipo.";

// Environment access through the process's own variables. It sits behind TOrviTEFPGWebAmbiente so
// that the API object does not touch the environment directly.
class TAmbienteProcesso : public TOrviTEFPGWebAmbiente {
public:
    std::string Ler(const std::string& nome) override { return LerVariavelAmbiente(nome); }
    bool Gravar(const std::string& nome, const std::string& valor) override {
        // The last argument of setenv makes it overwrite an existing value. The change reaches
        // this process and the children it starts later, and is gone when the process ends.
        return ::setenv(nome.c_str(), valor.c_str(), 1) == 0;
    }
};

}  // namespace

std::shared_ptr<TOrviTEFPGWebAmbiente> AmbienteProcessoPGWeb() { return std::make_shared<TAmbienteProcesso>(); }

// ---- the bound functions ----

struct TOrviTEFPGWebAPI::TFuncoes {
    using Ret = std::int16_t;
    // The types below must match the library's exports exactly. LoadDLLFunctions fills them
    // through a reinterpret_cast, so neither the compiler nor the loader notices a wrong argument
    // list. All start at null, which is also how an optional function that was not found is
    // recognised.
    Ret (*PW_iInit)(const char*) = nullptr;
    Ret (*PW_iGetResult)(std::uint16_t, char*, std::uint32_t) = nullptr;
    Ret (*PW_iNewTransac)(std::uint8_t) = nullptr;
    Ret (*PW_iAddParam)(std::uint16_t, const char*) = nullptr;
    Ret (*PW_iExecTransac)(TPW_GetData*, std::int16_t*) = nullptr;
    Ret (*PW_iConfirmation)(std::uint32_t, const char*, const char*, const char*, const char*, const char*) = nullptr;
    Ret (*PW_iIdleProc)() = nullptr;
    // The untyped entries are looked up but not called through this table. Binding a required one
    // such as PW_iGetOperations therefore proves just that the library exports it; a call would
    // first need its real signature here.
    void* PW_iGetOperations = nullptr;
    Ret (*PW_iPPEventLoop)(char*, std::uint32_t) = nullptr;
    Ret (*PW_iPPAbort)() = nullptr;
    Ret (*PW_iPPGetCard)(std::uint16_t) = nullptr;
    Ret (*PW_iPPGetPIN)(std::uint16_t) = nullptr;
    Ret (*PW_iPPGetData)(std::uint16_t) = nullptr;
    Ret (*PW_iPPGoOnChip)(std::uint16_t) = nullptr;
    Ret (*PW_iPPFinishChip)(std::uint16_t) = nullptr;
    Ret (*PW_iPPConfirmData)(std::uint16_t) = nullptr;
    Ret (*PW_iPPGenericCMD)(std::uint16_t) = nullptr;
    Ret (*PW_iPPDisplay)(const char*) = nullptr;
    Ret (*PW_iPPGetUserData)(std::uint16_t, std::uint8_t, std::uint8_t, std::int16_t, char*) = nullptr;
    void* PW_iPPWaitEvent = nullptr;
    Ret (*PW_iPPRemoveCard)() = nullptr;
    void* PW_iTransactionInquiry = nullptr;
    void* PW_iPPGetPINBlock = nullptr;
    Ret (*PW_iPPCommTest)(char*, std::uint32_t, std::uint8_t*) = nullptr;
    Ret (*PW_iPPDataConfirmation)(std::uint16_t) = nullptr;
    Ret (*PW_iPPTestKey)(std::uint16_t) = nullptr;
    void* PW_iWaitConfirmation = nullptr;
    Ret (*PW_iGetOperationsEx)(std::uint8_t, TPW_OperationsExA*, std::int16_t*, std::int16_t) = nullptr;
    void (*PW_End)() = nullptr;
    Ret (*PW_iPPLoadImage)(const char*, const char*) = nullptr;
    Ret (*PW_iPPListImages)(char*, std::uint32_t) = nullptr;
    Ret (*PW_iPPDeleteImage)(const char*) = nullptr;
    Ret (*PW_iPPDisplayLoadedImage)(const char*, std::int16_t, std::uint8_t) = nullptr;
    void* PW_iPPKeepDisplayImage = nullptr;
    Ret (*PW_iPPEndDisplayImage)() = nullptr;
    Ret (*PW_iPPSetIdleImage)(const char*, const char*) = nullptr;
    Ret (*PW_iPPStartMenu)(const char*, std::int16_t) = nullptr;
    Ret (*PW_iPPAddMenuOption)(const char*) = nullptr;
    Ret (*PW_iPPShowMenu)(std::uint16_t*) = nullptr;
    Ret (*PW_iPPEndMenu)() = nullptr;
    Ret (*PW_iSetEnvironment)(std::int16_t) = nullptr;
    // Owns the loaded library, so resetting the whole table would destroy it too. LoadDLLFunctions
    // and UnLoadDLLFunctions move it out before they clear the pointers.
    std::unique_ptr<platform::lib::TOrviLibrary> lib;
};

// Clock, sleep and environment are replaceable members with working defaults, so deadlines and
// waits can be driven without real time passing.
TOrviTEFPGWebAPI::TOrviTEFPGWebAPI()
    : Relogio([] { return sys::Now(); }),
      Dormir([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }),
      f(std::make_unique<TFuncoes>()),
      fAmbiente(AmbienteProcessoPGWeb()) {}

// DesInicializar writes to the log and may call handlers, and an exception leaving a destructor
// would end the program, so it is swallowed here. The second call covers a library that was loaded
// but not started, for which DesInicializar returns at once.
TOrviTEFPGWebAPI::~TOrviTEFPGWebAPI() {
    try {
        DesInicializar();
    } catch (const std::exception&) {
        // Nothing more can be done on the way out.
    }
    UnLoadDLLFunctions();
}

// Falls back to the system clock when Relogio has been set to an empty function.
TDateTime TOrviTEFPGWebAPI::Agora() const { return Relogio ? Relogio() : sys::Now(); }

// With no Dormir set there is no pause, and the polling loops that call this run at full speed.
void TOrviTEFPGWebAPI::Aguardar(int ms) {
    if (Dormir) Dormir(ms);
}

// ---- settings ----

void TOrviTEFPGWebAPI::SetDiretorioTrabalho(const std::string& v) {
    // Setting the same value again is accepted even after the start; a different folder is refused
    // then, because PW_iInit has already received the old one. Inicializar stores the folder back
    // with its delimiter, so the comparison is with that completed form.
    if (fDiretorioTrabalho == v) return;
    if (fInicializada) DoException("Biblioteca PGWebLib já foi inicializada");
    fDiretorioTrabalho = v;
}
// These texts are sent by AdicionarDadosObrigatorios at the start of each transaction, trimmed and
// cut to the lengths given here.
void TOrviTEFPGWebAPI::SetSoftwareHouse(const std::string& v) { fSoftwareHouse = util::Copy(util::Trim(v), 1, 50); }
void TOrviTEFPGWebAPI::SetNomeAplicacao(const std::string& v) { fNomeAplicacao = util::Copy(util::Trim(v), 1, 128); }
void TOrviTEFPGWebAPI::SetVersaoAplicacao(const std::string& v) {
    fVersaoAplicacao = util::Copy(util::Trim(v), 1, 128);
}
void TOrviTEFPGWebAPI::SetNomeEstabelecimento(const std::string& v) {
    fNomeEstabelecimento = util::Copy(util::Trim(v), 1, 100);
}
void TOrviTEFPGWebAPI::SetCNPJEstabelecimento(const std::string& v) {
    const std::string d = util::OnlyNumbers(v);
    // Empty input passes and clears the number. An invalid one raises before the assignment, so
    // the previous value stays.
    if (!d.empty() && !util::ValidaCNPJ(d)) DoException("SetCNPJEstabelecimento: CNPJ inválido");
    fCNPJEstabelecimento = d;
}
void TOrviTEFPGWebAPI::SetPontoCaptura(const std::string& v) {
    // Punctuation is dropped before the cut, so separators do not use up the 11 places.
    fPontoCaptura = util::Copy(util::OnlyNumbers(v), 1, 11);
}

void TOrviTEFPGWebAPI::SetPathLib(const std::string& v) {
    if (fInicializada) DoException("Biblioteca PGWebLib já foi inicializada");
    std::string pasta = util::Trim(v);
    const std::size_t barra = pasta.find_last_of("/\\");
    // Only the folder part of the value counts, with its delimiter.
    if (!pasta.empty() && barra != pasta.size() - 1) {
        // A value without a final delimiter is either a folder or a file. An existing directory
        // "/opt/tef" becomes "/opt/tef/"; "/opt/tef/lib.so" is cut back to "/opt/tef/"; a bare
        // file name leaves an empty folder, and LibFullName then turns to the environment
        // variable.
        const std::filesystem::path p(CaminhoLocal(pasta));
        if (!std::filesystem::is_directory(p)) pasta = barra == std::string::npos ? "" : pasta.substr(0, barra + 1);
        else pasta += pasta.find('\\') != std::string::npos ? "\\" : "/";
    }
    fPathLib = pasta;
}

// Switches between the normal and the DEBUG folder by rewriting the environment variable, and only
// when it names an existing file. The flag changes last, so an exception leaves it as it was. The
// new path matters for the next load, and only while fPathLib is empty, since LibFullName prefers
// that one.
void TOrviTEFPGWebAPI::SetIsDebug(bool v) {
    if (v == fIsDebug) return;
    const std::string atual = GetPathPGWebLib();
    if (!atual.empty() && ArquivoExiste(atual)) {
        std::string novo = atual;
        const auto trocar = [&](const std::string& de, const std::string& para) {
            const std::size_t p = novo.find(de);
            if (p != std::string::npos) novo.replace(p, de.size(), para);
        };
        // "C:\PGWebLib\PGWebLib.dll" becomes "C:\PGWebLib\DEBUG\PGWebLib.dll". The backslash in
        // the searched text keeps the replacement to the folder, not the file name. A path that
        // already holds DEBUG, in whatever case, is left alone.
        if (v && util::UpperCase(atual).find("DEBUG") == std::string::npos) trocar("PGWebLib\\", "PGWebLib\\DEBUG\\");
        else if (!v) trocar("PGWebLib\\DEBUG\\", "PGWebLib\\");
        if (novo != atual) {
            // The target is checked before the variable is written, so the variable is not pointed
            // at a file that is absent.
            if (!ArquivoExiste(novo)) DoException("Biblioteca não encontrada: " + novo);
            if (!SetPathPGWebLib(novo))
                DoException("Erro Definindo a valor: " + novo + " para variável " + GetVarPathPGWebLib() + " ");
        }
    }
    fIsDebug = v;
}

// ---- user environment ----

std::string TOrviTEFPGWebAPI::GetPathPGWebLib() { return fAmbiente ? fAmbiente->Ler(GetVarPathPGWebLib()) : ""; }
// False also covers having no environment object, so SetIsDebug reports both cases as a failed
// write.
bool TOrviTEFPGWebAPI::SetPathPGWebLib(const std::string& aPathLib) {
    return fAmbiente && fAmbiente->Gravar(GetVarPathPGWebLib(), aPathLib);
}
bool TOrviTEFPGWebAPI::GetPGWebLibAtualiza() {
    return fAmbiente && util::UpperCase(util::Trim(fAmbiente->Ler("PGWebLibAtualiza"))) == "TRUE";
}
// Inicializar sets this to "False" before it loads the library; DesInicializar writes the
// AtualizaPGWebLibAutomaticamente choice after unloading it.
bool TOrviTEFPGWebAPI::SetPGWebLibPermiteAtualiza(bool permiteAtualizacao) {
    return fAmbiente && fAmbiente->Gravar("PGWebLibPermiteAtualiza", permiteAtualizacao ? "True" : "False");
}

// ---- binding ----

std::string TOrviTEFPGWebAPI::LibFullName() {
    // Order of preference: the folder set by the application, then the environment variable if a
    // library is really found there, and last the bare name with no folder. LoadDLLFunctions keeps
    // just the folder part of the result and takes the file name from kBiblioteca.
    if (!fPathLib.empty()) {
        GravarLog("  Usando PathLib da aplicação");
        return fPathLib + kBiblioteca;
    }
    const std::string variavel = GetPathPGWebLib();
    if (!variavel.empty()) {
        const std::size_t barra = variavel.find_last_of("/\\");
        const std::string pasta = barra == std::string::npos ? "" : variavel.substr(0, barra + 1);
        // The Windows file or the library standing for it in that folder.
        if (ArquivoExiste(variavel) ||
            std::filesystem::exists(platform::lib::TOrviLibrary(kBiblioteca, pasta).FileName())) {
            GravarLog("  Usando " + GetVarPathPGWebLib() + " = " + variavel);
            return variavel;
        }
    }
    return kBiblioteca;
}

// Guards the methods that call through the function table: before the load its pointers are null
// and a call would crash.
void TOrviTEFPGWebAPI::VerificarCarregada() {
    if (!fCarregada) DoException("Biblioteca PGWebLib ainda NÃO foi carregada");
}

// Binds all functions or none. A second call returns at once, and fCarregada turns true after the
// last lookup, so the flag means that the whole required set is present.
void TOrviTEFPGWebAPI::LoadDLLFunctions() {
    if (fCarregada) return;
    const std::string nome = LibFullName();
    GravarLog("TOrviTEFPGWebAPI.LoadDLLFunctions - " + nome);
    const std::size_t barra = nome.find_last_of("/\\");
    f->lib = std::make_unique<platform::lib::TOrviLibrary>(kBiblioteca,
                                                          barra == std::string::npos ? "" : nome.substr(0, barra + 1));
    // Looks up one function and stores it with the type of the pointer it is given. A required
    // name that is not found raises and stops the load; an optional one is logged and stays null.
    auto ligar = [&](auto& ponteiro, const char* funcao, bool obrigatoria) {
        using P = std::remove_reference_t<decltype(ponteiro)>;
        GravarLog(std::string("   ") + funcao);
        void* fn = f->lib->Function(funcao);
        if (!fn) {
            const std::string metodo = funcao;
            if (obrigatoria) DoException("Erro ao carregar método: " + metodo + " da biblioteca: " + nome);
            GravarLog("     Método não obrigatório: " + metodo + " não encontrado na biblioteca: " + nome);
        }
        ponteiro = reinterpret_cast<P>(fn);
    };
    try {
        ligar(f->PW_iInit, "PW_iInit", true);
        ligar(f->PW_iGetResult, "PW_iGetResult", true);
        ligar(f->PW_iNewTransac, "PW_iNewTransac", true);
        ligar(f->PW_iAddParam, "PW_iAddParam", true);
        ligar(f->PW_iExecTransac, "PW_iExecTransac", true);
        ligar(f->PW_iConfirmation, "PW_iConfirmation", true);
        ligar(f->PW_iIdleProc, "PW_iIdleProc", true);
        ligar(f->PW_iGetOperations, "PW_iGetOperations", true);
        ligar(f->PW_iPPEventLoop, "PW_iPPEventLoop", true);
        ligar(f->PW_iPPAbort, "PW_iPPAbort", true);
        ligar(f->PW_iPPGetCard, "PW_iPPGetCard", true);
        ligar(f->PW_iPPGetPIN, "PW_iPPGetPIN", true);
        ligar(f->PW_iPPGetData, "PW_iPPGetData", true);
        ligar(f->PW_iPPGoOnChip, "PW_iPPGoOnChip", true);
        ligar(f->PW_iPPFinishChip, "PW_iPPFinishChip", true);
        ligar(f->PW_iPPConfirmData, "PW_iPPConfirmData", true);
        ligar(f->PW_iPPGenericCMD, "PW_iPPGenericCMD", true);
        ligar(f->PW_iPPDisplay, "PW_iPPDisplay", true);
        ligar(f->PW_iPPGetUserData, "PW_iPPGetUserData", true);
        ligar(f->PW_iPPWaitEvent, "PW_iPPWaitEvent", true);
        ligar(f->PW_iPPRemoveCard, "PW_iPPRemoveCard", true);
        ligar(f->PW_iTransactionInquiry, "PW_iTransactionInquiry", true);
        // From here on the functions are optional. Their pointers may stay null after a successful
        // load, so test the pointer before each use, as the methods below do.
        ligar(f->PW_iPPGetPINBlock, "PW_iPPGetPINBlock", false);
        ligar(f->PW_iPPCommTest, "PW_iPPCommTest", false);
        ligar(f->PW_iPPDataConfirmation, "PW_iPPDataConfirmation", false);
        ligar(f->PW_iPPTestKey, "PW_iPPTestKey", false);
        ligar(f->PW_iWaitConfirmation, "PW_iWaitConfirmation", false);
        ligar(f->PW_iGetOperationsEx, "PW_iGetOperationsEx", false);
        ligar(f->PW_End, "PW_End", false);
        ligar(f->PW_iPPLoadImage, "PW_iPPLoadImage", false);
        ligar(f->PW_iPPListImages, "PW_iPPListImages", false);
        ligar(f->PW_iPPDeleteImage, "PW_iPPDeleteImage", false);
        ligar(f->PW_iPPDisplayLoadedImage, "PW_iPPDisplayLoadedImage", false);
        ligar(f->PW_iPPKeepDisplayImage, "PW_iPPKeepDisplayImage", false);
        ligar(f->PW_iPPEndDisplayImage, "PW_iPPEndDisplayImage", false);
        ligar(f->PW_iPPSetIdleImage, "PW_iPPSetIdleImage", false);
        ligar(f->PW_iPPStartMenu, "PW_iPPStartMenu", false);
        ligar(f->PW_iPPAddMenuOption, "PW_iPPAddMenuOption", false);
        ligar(f->PW_iPPShowMenu, "PW_iPPShowMenu", false);
        ligar(f->PW_iPPEndMenu, "PW_iPPEndMenu", false);
        ligar(f->PW_iSetEnvironment, "PW_iSetEnvironment", false);
    } catch (...) {
        // Unbound: the next load tries again from the start.
        auto lib = std::move(f->lib);
        *f = TFuncoes();
        // The library object goes back into the cleared table and not out of existence here; the
        // next LoadDLLFunctions replaces it with a new one.
        f->lib = std::move(lib);
        throw;
    }
    fCarregada = true;
}

void TOrviTEFPGWebAPI::UnLoadDLLFunctions() {
    if (!fCarregada) return;
    // The pointers are cleared before the library is unloaded, so none is left pointing into code
    // that is no longer mapped.
    auto lib = std::move(f->lib);
    *f = TFuncoes();
    if (lib) lib->Unload();
    fCarregada = false;
}

// ---- single calls ----

void TOrviTEFPGWebAPI::GravarLog(const std::string& aString, bool traduz) {
    // Without a handler nothing is kept. Callers must mask card data and passwords themselves,
    // because the text goes to the handler as it comes, apart from control characters when traduz
    // is set.
    if (!OnGravarLog) return;
    bool tratado = false;
    OnGravarLog(traduz ? TraduzirControles(aString) : aString, tratado);
}

// Raises only when there is a message. With a blank one it returns quietly, which is why callers
// have statements after it, such as a final return or a second call with the name of the code.
void TOrviTEFPGWebAPI::DoException(const std::string& mensagem) {
    if (util::Trim(mensagem).empty()) return;
    GravarLog("EOrviTEFPayGoWeb: " + mensagem);
    throw EOrviTEFPayGoWeb(mensagem);
}

// Reads one item of the current transaction. PWRET_NODATA is a normal answer and gives an empty
// text, so callers cannot tell "absent" from "present but empty"; the other refusals raise.
std::string TOrviTEFPGWebAPI::ObterInfo(std::uint16_t iINFO) {
    VerificarCarregada();
    // The library is told 10240 while the buffer holds 10241 zeroed bytes, so at least one NUL
    // follows the data.
    std::vector<char> buffer(10241, '\0');
    GravarLog("PW_iGetResult( " + PWINFOToString(iINFO) + " )");
    const int ret = f->PW_iGetResult(iINFO, buffer.data(), 10240);
    GravarLog("  " + PWRETToString(ret));
    switch (ret) {
        case PWRET_OK: {
            const std::string valor = Utf8(buffer.data(), 10240);
            // The log gets the masked form and the caller gets the real value.
            GravarLog("  " + MascararInfoPGWeb(iINFO, valor), true);
            return valor;
        }
        case PWRET_NODATA: return {};
        case PWRET_NOTINST: DoException(kNaoInstalada); break;
        case PWRET_BUFOVFLW: DoException("O valor da informação solicitada não cabe no Buffer alocado"); break;
        case PWRET_TRNNOTINIT: DoException(kNaoIniciada); break;
        case PWRET_DLLNOTINIT: DoException(kNaoInicializada); break;
        default: DoException(PWRETToString(ret)); break;
    }
    return {};
}

void TOrviTEFPGWebAPI::AdicionarParametro(std::uint16_t iINFO, const std::string& aValor) {
    VerificarCarregada();
    // A hidden field's answer, a card's data and passwords never reach the log.
    const std::string mostrado = fOcultarResposta && !aValor.empty() ? "***" : MascararInfoPGWeb(iINFO, aValor);
    GravarLog("PW_iAddParam( " + PWINFOToString(iINFO) + ", " + mostrado + " )");
    // The temporary string made by Ansi lives until the call ends. The library gets a pointer
    // valid just for that time.
    const int ret = f->PW_iAddParam(iINFO, Ansi(aValor).c_str());
    GravarLog("  " + PWRETToString(ret));
    switch (ret) {
        case PWRET_OK: return;
        case PWRET_INVPARAM:
            // Uses the masked text, because this message travels in the exception and reaches the
            // operator's screen through ExecutarTransacao.
            DoException("Valor " + mostrado + " Inválido para parâmetro " + PWINFOToString(iINFO));
            break;
        case PWRET_NOTINST: DoException(kNaoInstalada); break;
        case PWRET_TRNNOTINIT: DoException(kNaoIniciada); break;
        case PWRET_DLLNOTINIT: DoException(kNaoInicializada); break;
        default: DoException(ObterUltimoRetorno()); break;
    }
}

// Takes "code=value" and splits at the first '=', so "123=a=b" sends "a=b" for code 123. The value
// is passed on untrimmed. Lines without '=', with a key that is not a number or with a code
// outside 0 to 65535 are skipped without an error.
void TOrviTEFPGWebAPI::AdicionarParametro(const std::string& aKeyValueStr) {
    const std::size_t igual = aKeyValueStr.find('=');
    if (igual == std::string::npos) return;
    const std::string chave = util::Trim(aKeyValueStr.substr(0, igual));
    if (chave.empty()) return;
    const int codigo = sys::StrToIntDef(chave, -1);
    if (codigo < 0 || codigo > 0xFFFF) return;
    AdicionarParametro(static_cast<std::uint16_t>(codigo), aKeyValueStr.substr(igual + 1));
}

// Tells the library the fate of a transaction: the PWCNF code in status confirms or undoes it, and
// the five references identify it. They must all belong to the same transaction. A second
// confirmation of one already settled comes back as PWRET_INVALIDTRN and raises.
void TOrviTEFPGWebAPI::FinalizarTransacao(std::uint32_t status, const std::string& pszReqNum,
                                          const std::string& pszLocRef, const std::string& pszExtRef,
                                          const std::string& pszVirtMerch, const std::string& pszAuthSyst) {
    VerificarCarregada();
    GravarLog("PW_iConfirmation( " + PWCNFToString(status) + ", " + pszReqNum + ", " + pszLocRef + ", " + pszExtRef +
              ", " + pszVirtMerch + ", " + pszAuthSyst + " ) ");
    const int ret = f->PW_iConfirmation(status, Ansi(pszReqNum).c_str(), Ansi(pszLocRef).c_str(),
                                        Ansi(pszExtRef).c_str(), Ansi(pszVirtMerch).c_str(), Ansi(pszAuthSyst).c_str());
    GravarLog("  " + PWRETToString(ret));
    switch (ret) {
        case PWRET_OK: return;
        case PWRET_NOTINST: DoException(kNaoInstalada); break;
        case PWRET_DLLNOTINIT: DoException(kNaoInicializada); break;
        case PWRET_INVALIDTRN:
            DoException("A transação informada para confirmação não existe ou já foi confirmada anteriormente");
            break;
        default: DoException(ObterUltimoRetorno()); break;
    }
}

int TOrviTEFPGWebAPI::AbortarTransacao() {
    VerificarCarregada();
    GravarLog("PW_iPPAbort");
    const int ret = f->PW_iPPAbort();
    GravarLog("  " + PWRETToString(ret));
    switch (ret) {
        // A successful abort is reported as PWRET_CANCEL, not as PWRET_OK, so that ObterDados
        // stops its loop and ExecutarTransacao ends the transaction as cancelled.
        case PWRET_OK: return PWRET_CANCEL;
        case PWRET_DLLNOTINIT: DoException(kNaoInicializada); break;
        case PWRET_PPCOMERR: DoException(kFalhaPinPad); break;
        default: DoException(ObterUltimoRetorno()); break;
    }
    return ret;
}

// Repeats the test while the library answers PWRET_NOTHING, showing the text it supplies, and
// returns the port it found. The optional function is checked first.
int TOrviTEFPGWebAPI::VerificarPresencaPinPad() {
    VerificarCarregada();
    if (!f->PW_iPPCommTest) DoException("Essa versão da biblioteca não possui o método PW_iPPCommTest");
    for (;;) {
        std::vector<char> buffer(513, '\0');
        std::uint8_t porta = 0;
        GravarLog("PW_iPPCommTest");
        const int ret = f->PW_iPPCommTest(buffer.data(), 512, &porta);
        GravarLog("  " + PWRETToString(ret));
        switch (ret) {
            // The continue belongs to the outer for, not to the switch: the next pass starts with
            // a fresh buffer and port. The other cases leave the loop by return or exception.
            case PWRET_NOTHING: ExibirMensagem(Utf8(buffer.data(), 512), tmOperador, -1); continue;
            case PWRET_OK: return porta;
            case PWRET_INVPARAM: DoException(kIndiceInvalido); break;
            case PWRET_DLLNOTINIT: DoException(kNaoInicializada); break;
            default: DoException(ObterUltimoRetorno()); break;
        }
        return 0;
    }
}

void TOrviTEFPGWebAPI::ExibirMensagemPinPad(const std::string& msgPinPad) {
    VerificarCarregada();
    std::string texto = msgPinPad;
    // Lets callers write line breaks as '|': "PASSE|O CARTAO" is sent with a carriage return
    // between the two parts.
    std::replace(texto.begin(), texto.end(), '|', '\r');
    GravarLog("PW_iPPDisplay( " + texto + " )", true);
    const int ret = f->PW_iPPDisplay(Ansi(texto).c_str());
    GravarLog("  " + PWRETToString(ret));
    if (ret != PWRET_OK) DoException(ObterUltimoRetorno());
}

std::string TOrviTEFPGWebAPI::ObterDadoPinPad(int iMessageId, int minLen, int maxLen, int timeOutSec) {
    VerificarCarregada();
    // The buffer has at least 51 bytes even for a small maxLen, plus one for the final NUL. The
    // lengths are passed on as 8-bit numbers and the timeout as a 16-bit one, so callers must keep
    // within those ranges.
    std::vector<char> buffer(static_cast<std::size_t>(std::max(maxLen, 50)) + 1, '\0');
    GravarLog("PW_iPPGetUserData( " + PWDPINToString(iMessageId) + ", " + sys::IntToStr(minLen) + ", " +
              sys::IntToStr(maxLen) + ", " + sys::IntToStr(timeOutSec) + " )");
    const int ret = f->PW_iPPGetUserData(static_cast<std::uint16_t>(iMessageId), static_cast<std::uint8_t>(minLen),
                                         static_cast<std::uint8_t>(maxLen), static_cast<std::int16_t>(timeOutSec),
                                         buffer.data());
    GravarLog("  " + PWRETToString(ret));
    if (ret == PWRET_OK) return Utf8(buffer.data(), buffer.size() - 1);
    // Customer cancel and timeout give an empty text. Callers should read empty as "no answer",
    // not as a failure of the device.
    if (Cancelamento(ret)) return {};
    switch (ret) {
        case PWRET_NOTINST: DoException(kNaoInstalada); break;
        case PWRET_INVCALL: DoException("Não é possível capturar dados em um PIN-pad não ABECS"); break;
        case PWRET_DLLNOTINIT: DoException(kNaoInicializada); break;
        case PWRET_PPCOMERR: DoException(kFalhaPinPad); break;
        default: DoException(ObterUltimoRetorno()); break;
    }
    return {};
}

namespace {
// The codes of the image calls.
void TratarImagem(TOrviTEFPGWebAPI& api, int ret) {
    // Returns on PWRET_OK alone, so whatever a caller does after this call, such as storing the
    // shown image's name, runs on success.
    switch (ret) {
        case PWRET_OK: return;
        case PWRET_INVPARAM: api.DoException("Parâmetro Inválido"); break;
        case PWRET_NOTINST:
        case PWRET_DLLNOTINIT: api.DoException(ret == PWRET_NOTINST ? kNaoInstalada : kNaoInicializada); break;
        default: api.DoException(PWRETToString(ret)); break;
    }
}
}  // namespace

void TOrviTEFPGWebAPI::CarregarImagemPinPad(const std::string& pathImagem, const std::string& nomeImagem) {
    VerificarCarregada();
    if (!f->PW_iPPLoadImage) DoException("Essa versão da biblioteca não possui o método PW_iPPLoadImage");
    const std::string caminho = util::Trim(pathImagem), nome = util::Trim(nomeImagem);
    // A blank path or name is ignored without an error, though the library must already be loaded
    // at this point.
    if (caminho.empty() || nome.empty()) return;
    if (!ArquivoExiste(caminho)) DoException("Arquivo: " + caminho + " não encontrado");
    GravarLog("PW_iPPLoadImage( " + caminho + ", " + nome + " )");
    const int ret = f->PW_iPPLoadImage(Ansi(CaminhoLocal(caminho)).c_str(), Ansi(nome).c_str());
    GravarLog("  " + PWRETToString(ret));
    TratarImagem(*this, ret);
}

void TOrviTEFPGWebAPI::ObterListaImagensPinPad(std::vector<std::string>& lista) {
    VerificarCarregada();
    if (!f->PW_iPPListImages) DoException("Essa versão da biblioteca não possui o método PW_iPPListImages");
    lista.clear();
    std::vector<char> buffer(2049, '\0');
    const int ret = f->PW_iPPListImages(buffer.data(), 2048);
    const std::string texto = Utf8(buffer.data(), 2048);
    GravarLog("  Ret: " + PWRETToString(ret) + ", pszList: " + texto);
    TratarImagem(*this, ret);
    // The names arrive joined in one text, eight places each, so "LOGO0001LOGO0002" gives two
    // entries. Shorter names keep the padding that fills their eight places. The last entry takes
    // what is left.
    for (std::size_t i = 0; i < texto.size(); i += 8) lista.push_back(texto.substr(i, 8));
}

void TOrviTEFPGWebAPI::ApagarImagemPinPad(const std::string& nomeImagem) {
    VerificarCarregada();
    if (!f->PW_iPPDeleteImage) DoException("Essa versão da biblioteca não possui o método PW_iPPDeleteImage");
    GravarLog("PW_iPPDeleteImage( " + util::Trim(nomeImagem) + " )");
    const int ret = f->PW_iPPDeleteImage(Ansi(util::Trim(nomeImagem)).c_str());
    GravarLog("  " + PWRETToString(ret));
    TratarImagem(*this, ret);
}

void TOrviTEFPGWebAPI::ExibirImagemPinPad(const std::string& nomeImagem, int timeOutSec, bool aguardaTecla) {
    VerificarCarregada();
    if (!f->PW_iPPDisplayLoadedImage)
        DoException("Essa versão da biblioteca não possui o método PW_iPPDisplayLoadedImage");
    GravarLog("PW_iPPDisplayLoadedImage( " + nomeImagem + ", " + sys::IntToStr(timeOutSec) + ", " +
              (aguardaTecla ? "1" : "0") + " )");
    const int ret = f->PW_iPPDisplayLoadedImage(Ansi(nomeImagem).c_str(), static_cast<std::int16_t>(timeOutSec),
                                                aguardaTecla ? 1 : 0);
    GravarLog("  " + PWRETToString(ret));
    TratarImagem(*this, ret);
    // Remembered so that IniciarTransacao can end the display before the pin-pad is needed again.
    // It is reached only when TratarImagem did not raise.
    fNomeImagemNoPinPad = nomeImagem;
}

void TOrviTEFPGWebAPI::DefinirMensagemPinPad(const std::string& aMensagem, const std::string& nomeImagem) {
    VerificarCarregada();
    if (!f->PW_iPPSetIdleImage) DoException("Essa versão da biblioteca não possui o método PW_iPPSetIdleImage");
    const std::string mensagem = util::Trim(aMensagem);
    std::string imagem = util::Trim(nomeImagem);
    // Image names have a fixed width of eight on the device, so "LOGO" is sent with four places of
    // padding. An empty name stays empty and is not padded into eight blanks.
    if (!imagem.empty()) imagem = util::PadRight(imagem, 8);
    GravarLog("PW_iPPSetIdleImage( " + mensagem + ", " + imagem + " )");
    const int ret = f->PW_iPPSetIdleImage(Ansi(mensagem).c_str(), Ansi(imagem).c_str());
    GravarLog("  " + PWRETToString(ret));
    TratarImagem(*this, ret);
}

// Builds the menu on the pin-pad in steps and returns the choice reported by the library, or -1
// for no options, cancel, timeout or a step that failed while the menu still closed normally.
int TOrviTEFPGWebAPI::MenuPinPad(const std::string& titulo, const std::vector<std::string>& opcoes, int timeOutMs) {
    int resultado = -1;
    if (opcoes.empty()) return resultado;
    VerificarCarregada();
    // All four functions are checked before the first call. A menu could otherwise be opened on a
    // library that has no way to close it.
    const std::pair<void*, const char*> exigidas[] = {
        {reinterpret_cast<void*>(f->PW_iPPStartMenu), "PW_iPPStartMenu"},
        {reinterpret_cast<void*>(f->PW_iPPAddMenuOption), "PW_iPPAddMenuOption"},
        {reinterpret_cast<void*>(f->PW_iPPShowMenu), "PW_iPPShowMenu"},
        {reinterpret_cast<void*>(f->PW_iPPEndMenu), "PW_iPPEndMenu"}};
    for (const auto& [fn, nome] : exigidas)
        if (!fn) DoException("Essa versão da biblioteca não possui o método " + std::string(nome));
    GravarLog("PW_iPPStartMenu( " + util::Trim(titulo) + " )");
    // Whole seconds are passed, rounded down: 1500 ms becomes 1 and anything under 1000 becomes 0.
    int ret = f->PW_iPPStartMenu(Ansi(util::Trim(titulo)).c_str(), static_cast<std::int16_t>(timeOutMs / 1000));
    // The loop ends at the first option the library refuses, and the menu is then not shown.
    for (std::size_t i = 0; ret == PWRET_OK && i < opcoes.size(); ++i)
        ret = f->PW_iPPAddMenuOption(Ansi(util::Trim(opcoes[i])).c_str());
    if (ret == PWRET_OK) {
        std::uint16_t escolha = 0;
        GravarLog("PW_iPPShowMenu( 0 )");
        ret = f->PW_iPPShowMenu(&escolha);
        GravarLog("PW_iPPShowMenu( 0 ), piSelOption:" + sys::IntToStr(escolha));
        if (ret == PWRET_OK) resultado = escolha;
    }
    // Runs whether or not the earlier steps worked, so a menu that was opened does not stay on the
    // device. Its own code decides between returning the result and raising.
    const int fim = f->PW_iPPEndMenu();
    GravarLog("PW_iPPEndMenu  " + PWRETToString(fim));
    if (fim == PWRET_OK) return resultado;
    if (Cancelamento(fim)) return -1;
    switch (fim) {
        case PWRET_INVPARAM: DoException("Parâmetro Inválido"); break;
        case PWRET_NOTINST: DoException(kNaoInstalada); break;
        case PWRET_DLLNOTINIT: DoException(kNaoInicializada); break;
        default: DoException(PWRETToString(fim)); break;
    }
    return resultado;
}

void TOrviTEFPGWebAPI::ObterOperacoes(int tipoOperacao, std::vector<TOrviTEFPGWebOperacao>& operacoes) {
    VerificarCarregada();
    operacoes.clear();
    // An older library without this function gives an empty list, not an error, unlike the image
    // and menu calls.
    if (!f->PW_iGetOperationsEx) return;
    TPW_OperationsExA lista[11] = {};
    std::int16_t quantidade = 11;
    GravarLog("PW_iGetOperationsEx( " + sys::IntToStr(tipoOperacao) + " )");
    // The size of one entry is passed along with the array, so the layout of TPW_OperationsExA
    // must stay equal to the library's.
    const int ret = f->PW_iGetOperationsEx(static_cast<std::uint8_t>(tipoOperacao), lista, &quantidade,
                                           static_cast<std::int16_t>(sizeof(TPW_OperationsExA)));
    GravarLog("  " + PWRETToString(ret) + ", Quantidade: " + sys::IntToStr(quantidade));
    if (ret == PWRET_NOTINST) DoException(kNaoInstalada);
    if (ret == PWRET_DLLNOTINIT) DoException(kNaoInicializada);
    if (ret != PWRET_OK) {
        DoException(ObterUltimoRetorno());
        return;
    }
    // The count comes back from the library, so it is held within the 11 entries of the array
    // before it is used as a limit.
    for (int i = 0; i < std::clamp<int>(quantidade, 0, 11); ++i) {
        TOrviTEFPGWebOperacao o;
        o.TipoOperacao = lista[i].bOperType;
        o.Nome = Campo(lista[i].szOperName);
        o.Rede = Campo(lista[i].szAuthSyst);
        o.Valor = Campo(lista[i].szValue);
        o.RedePreferencial = lista[i].fAuthPreferential != 0;
        operacoes.push_back(o);
    }
}

void TOrviTEFPGWebAPI::DefinirAmbiente(std::int16_t ambiente) {
    VerificarCarregada();
    if (!f->PW_iSetEnvironment) DoException("Essa versão da biblioteca não possui o método PW_iSetEnvironment");
    GravarLog("PW_iSetEnvironment( " + sys::IntToStr(ambiente) + " )");
    const int ret = f->PW_iSetEnvironment(ambiente);
    GravarLog("  " + PWRETToString(ret));
    switch (ret) {
        case PWRET_OK: return;
        case PWRET_NOTINST:
        case PWRET_DLLNOTINIT: DoException(kNaoInicializada); break;
        // The library refuses this once it is installed, which is why Inicializar asks
        // EstaInstalado before it calls here.
        case PWRET_INVCALL: DoException("Biblioteca PGWebLib já foi Instalada"); break;
        default: DoException(PWRETToString(ret)); break;
    }
}

// Learns the state by opening an empty operation and looking for PWRET_NOTINST; other codes count
// as installed. The abort that follows closes the probe. It would disturb a running transaction,
// so call it between transactions.
bool TOrviTEFPGWebAPI::EstaInstalado() {
    VerificarCarregada();
    GravarLog("GetEstaInstalado");
    GravarLog("PW_iNewTransac( PWOPER_NULL )");
    const int ret = f->PW_iNewTransac(PWOPER_NULL);
    GravarLog("  " + PWRETToString(ret));
    GravarLog("PW_iPPAbort");
    GravarLog("  " + PWRETToString(f->PW_iPPAbort()));
    return ret != PWRET_NOTINST;
}

// The version is the result message of a small transaction of its own. The first call therefore
// replaces fDadosTransacao and raises if another transaction is open; later calls use the stored
// text until the library is started or stopped again.
std::string TOrviTEFPGWebAPI::VersaoLib() {
    if (fVersaoLib.empty()) {
        if (!fInicializada) Inicializar();
        IniciarTransacao(PWOPER_VERSION);
        ExecutarTransacao();
        // ObterDadosDaTransacao stores values as escaped Windows-1252 bytes, so reading one takes
        // both steps in this order: unescape first, then convert to UTF-8.
        fVersaoLib = sys::Cp1252ToUtf8(DesescaparBytes(fDadosTransacao.ValueInfo(PWINFO_RESULTMSG)));
    }
    return fVersaoLib;
}

// Looks at the second character of the last version group: '9' there means no protection.
// "0004.0000.0082.0003" ends in "0003", whose second character is '0', so the answer is true. A
// group shorter than two characters also gives true.
bool TOrviTEFPGWebAPI::TemProtecao() {
    const std::string v = VersaoLib();
    const std::size_t ponto = v.find_last_of('.');
    const std::string grupo = ponto == std::string::npos ? v : v.substr(ponto + 1);
    return grupo.size() < 2 || grupo[1] != '9';
}

// ---- start and end ----

void TOrviTEFPGWebAPI::SetInicializada(bool v) {
    if (v) Inicializar();
    else DesInicializar();
}

void TOrviTEFPGWebAPI::Inicializar() {
    if (fInicializada) return;
    // Checked before the library is touched. ObterDadoMenu and ObterCampo call their handlers
    // without a test of their own, so a missing one would otherwise fail in the middle of a
    // payment.
    const std::pair<bool, const char*> eventos[] = {{static_cast<bool>(OnObtemCampo), "OnObtemCampo"},
                                                    {static_cast<bool>(OnExibeMenu), "OnExibeMenu"},
                                                    {static_cast<bool>(OnExibeMensagem), "OnExibeMensagem"},
                                                    {static_cast<bool>(OnAguardaPinPad), "OnAguardaPinPad"}};
    for (const auto& [atribuido, nome] : eventos)
        if (!atribuido) DoException(Formatar("Evento %s não atribuido", {nome}));
    // Without a handler there is nowhere on the checkout to draw the QR code, so the choice moves
    // to the pin-pad. This must come before the first transaction, which announces the choice
    // through Capacidades and PWINFO_DSPQRPREF.
    if (!OnExibeQRCode && ExibicaoQRCode == qreExibirNoCheckOut) ExibicaoQRCode = qreExibirNoPinPad;
    std::string pasta = util::Trim(fDiretorioTrabalho);
    if (pasta.empty()) pasta = sys::IncludeTrailingPathDelimiter(sys::ProgramFolder()) + "TEF/PGWeb/";
    else if (pasta.back() != '\\' && pasta.back() != '/') pasta += pasta.find('\\') != std::string::npos ? "\\" : "/";
    fDiretorioTrabalho = pasta;
    std::error_code ec;
    // The error code form keeps this from raising; a folder that cannot be written is reported
    // after PW_iInit through PWRET_WRITERR.
    std::filesystem::create_directories(CaminhoLocal(pasta), ec);
    SetPGWebLibPermiteAtualiza(false);
    LoadDLLFunctions();
    GravarLog(GetPGWebLibAtualiza() ? "Atualização disponível para PGWebLib" : "PGWebLib sem atualização");
    GravarLog("PW_iInit( " + pasta + " )");
    const int ret = f->PW_iInit(Ansi(CaminhoLocal(pasta)).c_str());
    GravarLog("  " + PWRETToString(ret));
    if (ret == PWRET_WRITERR) DoException("Falha de gravação no diretório " + pasta);
    // PWRET_INVCALL is accepted as a successful start, just like PWRET_OK.
    if (ret != PWRET_OK && ret != PWRET_INVCALL) {
        // A refusal without a message still refuses: the library is not started.
        std::string msg;
        try {
            msg = ObterUltimoRetorno();
        } catch (const EOrviTEFPayGoWeb& e) {
            msg = e.what();
        }
        DoException(util::Trim(msg).empty() ? PWRETToString(ret) : msg);
    }
    // Must be set before VersaoLib: that call would otherwise enter Inicializar again, and
    // SetEmTransacao ignores a start while the flag is false.
    fInicializada = true;
    fVersaoLib.clear();
    const std::string versao = VersaoLib();
    if (CompararVersao(versao, kVersaoMinima) < 0)
        DoException(Formatar("Biblioteca %s tem versão %s, inferior a %s", {LibFullName(), versao, kVersaoMinima}));
    // A negative Ambiente leaves the environment alone. Otherwise it is set only on a library that
    // supports the choice and is not installed yet.
    if (Ambiente >= 0 && f->PW_iSetEnvironment && !EstaInstalado()) DefinirAmbiente(Ambiente);
    if (f->PW_iPPSetIdleImage) {
        try {
            std::string texto = util::Trim(MensagemPinPad), imagem;
            // A setting of exactly eight characters is taken as the name of an image stored on the
            // pin-pad; any other length is text. With an image, or with nothing set, the text is
            // built from two 16-place halves: the software house, then the application's name and
            // version.
            if (texto.size() == 8) {
                imagem = texto;
                texto.clear();
            }
            if (texto.empty())
                texto = util::PadRight(util::Copy(fSoftwareHouse, 1, 16), 16) +
                        util::PadRight(util::Copy(fNomeAplicacao + " " + fVersaoAplicacao, 1, 16), 16);
            DefinirMensagemPinPad(texto, imagem);
        } catch (const std::exception&) {
            // The idle screen is a courtesy: the library works without it.
        }
    }
}

// Order matters: PW_End needs the library still loaded, and permission to update is given only
// after the file has been released. The stored version is dropped because the next start may load
// a different library.
void TOrviTEFPGWebAPI::DesInicializar() {
    if (!fInicializada) return;
    if (f->PW_End) {
        GravarLog("PW_End");
        f->PW_End();
    }
    fVersaoLib.clear();
    fTimerIntervalo = 0;
    UnLoadDLLFunctions();
    SetPGWebLibPermiteAtualiza(AtualizaPGWebLibAutomaticamente);
    fInicializada = false;
    fEmTransacao = false;
}

// ---- one transaction ----

void TOrviTEFPGWebAPI::SetEmTransacao(bool v) {
    // Requests that change nothing are ignored, and so are those made before the start, so the
    // work below runs once per change of state.
    if (!fInicializada || v == fEmTransacao) return;
    fEmTransacao = v;
    if (v) {
        // Clears what the previous transaction left: its data, the pin-pad mark and the list of
        // codes whose answers must stay out of the log. The results thus remain readable until the
        // next transaction starts.
        fDadosTransacao.Clear();
        fUsouPinPad = false;
        fCodigosOcultos.clear();
    } else {
        // The flag is already false here, so an idle task that fell due during the transaction can
        // run now; OnTimerOcioso would have refused it earlier.
        AjustarTempoOcioso();
        ExibirMensagem("", tmTodas, -1);
    }
}

// Adds up one bit per supported feature, starting from 4 whatever the settings are. Cash-back and
// discount alone, with no QR code, give 4 + 1 + 2 = 7. Each weight is a distinct power of two, so
// the sum stays unambiguous; a new feature needs a free one.
int TOrviTEFPGWebAPI::Capacidades() const {
    int soma = 4;
    if (SuportaSaque) soma += 1;
    if (SuportaDesconto) soma += 2;
    if (SuportaViasDiferenciadas) soma += 8;
    if (ImprimeViaClienteReduzida) soma += 16;
    if (UtilizaSaldoTotalVoucher) soma += 32;
    if (RemocaoCartaoPinPad) soma += 64;
    if (ExibeMensagemCheckout) soma += 128;
    if (ExibicaoQRCode != qreNaoSuportado) soma += 256;
    return soma;
}

// Identifies the application to the library in each transaction, so it runs straight after
// PW_iNewTransac and before the caller's own parameters. It relies on the open transaction and
// raises if one of the values is refused.
void TOrviTEFPGWebAPI::AdicionarDadosObrigatorios() {
    AdicionarParametro(PWINFO_AUTNAME, fNomeAplicacao);
    AdicionarParametro(PWINFO_AUTVER, fVersaoAplicacao);
    AdicionarParametro(PWINFO_AUTDEV, fSoftwareHouse);
    AdicionarParametro(PWINFO_AUTCAP, sys::IntToStr(Capacidades()));
    AdicionarParametro(PWINFO_MERCHADDDATA4, "OrviTEFPGWebAPI 1.0.1");
    if (ExibicaoQRCode == qreExibirNoPinPad || ExibicaoQRCode == qreExibirNoCheckOut)
        AdicionarParametro(PWINFO_DSPQRPREF, ExibicaoQRCode == qreExibirNoPinPad ? "1" : "2");
    AdicionarParametro(PWINFO_LANGUAGE, sys::IntToStr(Idioma));
}

void TOrviTEFPGWebAPI::IniciarTransacao(std::uint16_t iOPER, const TOrviTEFParametros* parametrosAdicionaisTransacao) {
    VerificarCarregada();
    if (fEmTransacao) DoException("Já foi iniciada uma Transação");
    if (!fNomeImagemNoPinPad.empty()) {
        // An image still on display is ended before the new operation. The name is cleared either
        // way, so this is tried once per image.
        if (f->PW_iPPEndDisplayImage) f->PW_iPPEndDisplayImage();
        fNomeImagemNoPinPad.clear();
    }
    GravarLog("PW_iNewTransac( " + PWOPERToString(iOPER) + " )");
    const int ret = f->PW_iNewTransac(static_cast<std::uint8_t>(iOPER));
    GravarLog("  " + PWRETToString(ret));
    if (ret != PWRET_OK) {
        if (ret == PWRET_NOTINST) DoException(kNaoInstalada);
        if (ret == PWRET_DLLNOTINIT) DoException(kNaoInicializada);
        // If the library has no message, the first call returns without raising and the second
        // raises with the name of the code. A refused start thus does not fall through to
        // SetEmTransacao.
        DoException(ObterUltimoRetorno());
        DoException(PWRETToString(ret));
    }
    SetEmTransacao(true);
    try {
        AdicionarDadosObrigatorios();
        const auto adicionais = fParametrosAdicionais.Pares();
        // The list is copied and emptied before it is sent, so its pairs serve a single
        // transaction and are not repeated in the next, even when one is refused. The pairs passed
        // as an argument follow and are left unchanged in the caller's object.
        fParametrosAdicionais.Clear();
        for (const auto& [k, v] : adicionais) AdicionarParametro(k + "=" + v);
        if (parametrosAdicionaisTransacao)
            for (const auto& [k, v] : parametrosAdicionaisTransacao->Pares()) AdicionarParametro(k + "=" + v);
    } catch (const std::exception& e) {
        // The text is kept before the undo, which calls the library again. The caller then sees
        // the reason for the refusal and not the result of the clean-up.
        const std::string msg = e.what();
        EstornarTransacaoEmAndamento();
        throw EOrviTEFPayGoWeb(msg);
    }
}

// Runs the transaction opened by IniciarTransacao and returns true only if it ended with PWRET_OK.
// Errors do not leave as exceptions from the main loop: they become a message, an undo where one
// is due and a status, which callers read from PWINFO_RET in fDadosTransacao.
bool TOrviTEFPGWebAPI::ExecutarTransacao() {
    VerificarCarregada();
    fUltimoQRCode.clear();
    fUsouPinPad = false;
    // Starts as cancelled, so an exception before the first library call is not mistaken for
    // success.
    int status = PWRET_CANCEL;
    std::string erro;
    try {
        const std::string processo = ObterInfo(PWINFO_PROCESSMSG);
        if (!processo.empty()) ExibirMensagem(processo, tmCliente, -1);
        status = PWRET_OK;
        // Eleven entries are allocated and the library is offered ten, which leaves a spare one
        // after the last it may fill.
        std::vector<TPW_GetData> dados(11);
        while (status == PWRET_OK || status == PWRET_NOTHING || status == PWRET_MOREDATA) {
            std::int16_t quantidade = 10;
            // Each pass starts from zeroed entries, so fields the library does not fill this time
            // do not keep prompts or options from the previous request.
            std::memset(static_cast<void*>(dados.data()), 0, dados.size() * sizeof(TPW_GetData));
            const int ret = f->PW_iExecTransac(dados.data(), &quantidade);
            GravarLog("PW_iExecTransac  " + PWRETToString(ret) + ", NumDados: " + sys::IntToStr(quantidade));
            if (ret == PWRET_MOREDATA) {
                // When all the data was obtained the status goes back to PWRET_MOREDATA, which
                // keeps the loop running, and the next PW_iExecTransac works on the answers. A
                // cancel or another code from ObterDados ends the loop.
                status = ObterDados(dados.data(), std::clamp<int>(quantidade, 0, 10));
                if (status == PWRET_OK) status = PWRET_MOREDATA;
                else break;
            } else if (ret == PWRET_NOTHING) {
                status = ret;
                // PWRET_NOTHING means the library is still busy; the pause keeps the loop from
                // using up the processor while it waits.
                Aguardar(300);
            } else {
                status = ret;
                break;
            }
        }
        // Tells the handler once more only if a code was shown. The stored text is cleared first,
        // so the next transaction shows its code even if it is the same.
        if (!fUltimoQRCode.empty()) {
            fUltimoQRCode.clear();
            ExibirQRCode("");
        }
        switch (status) {
            case PWRET_OK: break;
            case PWRET_NOMANDATORY: erro = "Parâmetros obrigatórios não informados"; break;
            case PWRET_DLLNOTINIT: erro = kNaoInicializada; break;
            case PWRET_NOTINST: erro = kNaoInstalada; break;
            case PWRET_CANCEL: erro = ObterInfo(PWINFO_CNCDSPMSG); break;
            case PWRET_TRNNOTINIT: erro = kNaoIniciada; break;
            default: erro = ObterUltimoRetorno(); break;
        }
    } catch (const std::exception& e) {
        erro = e.what();
    }
    try {
        if (!util::Trim(erro).empty()) {
            ExibirMensagem(erro, tmOperador, 5000);
            const std::string pinpad = ObterInfo(PWINFO_CNCPPMSG);
            if (!pinpad.empty()) {
                GravarLog("PW_iPPDisplay( " + pinpad + " )", true);
                f->PW_iPPDisplay(Ansi(pinpad).c_str());
            }
            // Must run while fEmTransacao is still true, because the undo returns at once
            // otherwise, and before the data is collected below.
            EstornarTransacaoEmAndamento();
            // An exception can leave the status at PWRET_OK, for example when the first request
            // for data fails. It is changed here so that a transaction with an error is not
            // returned as approved.
            if (status == PWRET_OK) status = PWRET_INVCALL;
        }
    } catch (const std::exception& e) {
        GravarLog("EOrviTEFPayGoWeb: " + std::string(e.what()));
        if (status == PWRET_OK) status = PWRET_INVCALL;
    }
    try {
        // Collected after failures too, since receipts, messages and the references of a pending
        // transaction are read from here. A failure in this step is logged and does not change the
        // status.
        ObterDadosDaTransacao();
    } catch (const std::exception& e) {
        GravarLog("EOrviTEFPayGoWeb: " + std::string(e.what()));
    }
    // Set after ObterDadosDaTransacao, which clears the whole list first. This is where callers
    // find the final code.
    fDadosTransacao.SetValueInfo(PWINFO_RET, sys::IntToStr(status));
    SetEmTransacao(false);
    // Comes last: the references of the pending transaction have been stored by now, and the
    // current one is closed.
    if (status == PWRET_FROMHOSTPENDTRN) TratarTransacaoPendente();
    return status == PWRET_OK;
}

// The initial value is left out of this dump, as it may be data that must not reach the log.
void TOrviTEFPGWebAPI::LogPWGetData(const TPW_GetData& d) {
    GravarLog("  PW_GetData: wIdentificador: " + PWINFOToString(d.wIdentificador) +
              ", bTipoDeDado: " + PWDATToString(d.bTipoDeDado) + ", szPrompt: " + Campo(d.szPrompt) +
              ", bNumOpcoesMenu: " + sys::IntToStr(d.bNumOpcoesMenu) + ", szMascaraDeCaptura: " +
              Campo(d.szMascaraDeCaptura) + ", bTiposEntradaPermitidos: " + PWTYPToString(d.bTiposEntradaPermitidos) +
              ", bTamanhoMinimo: " + sys::IntToStr(d.bTamanhoMinimo) + ", bTamanhoMaximo: " +
              sys::IntToStr(d.bTamanhoMaximo) + ", ulValorMinimo: " + sys::IntToStr(d.ulValorMinimo) +
              ", ulValorMaximo: " + sys::IntToStr(d.ulValorMaximo) + ", bOcultarDadosDigitados: " +
              sys::IntToStr(d.bOcultarDadosDigitados) + ", bValidacaoDado: " + PWVALToString(d.bValidacaoDado) +
              ", bAceitaNulo: " + sys::IntToStr(d.bAceitaNulo) + ", bCapturarDataVencCartao: " +
              sys::IntToStr(d.bCapturarDataVencCartao) + ", ulTipoEntradaCartao: " +
              sys::IntToStr(d.ulTipoEntradaCartao) + ", bItemInicial: " + sys::IntToStr(d.bItemInicial) +
              ", bNumeroCapturas: " + sys::IntToStr(d.bNumeroCapturas) + ", bIniciaPelaEsquerda: " +
              sys::IntToStr(d.bIniciaPelaEsquerda) + ", bNotificarCancelamento: " +
              sys::IntToStr(d.bNotificarCancelamento) + ", bAlinhaPelaDireita: " + sys::IntToStr(d.bAlinhaPelaDireita),
              true);
}

// Answers the requests of one PW_iExecTransac call in order and stops at the first that does not
// give PWRET_OK. The position i goes to the pin-pad functions because the library finds the
// request by its index in this same array, so entries must not be moved or filtered.
int TOrviTEFPGWebAPI::ObterDados(TPW_GetData* dados, int quantidade) {
    int resultado = PWRET_OK;
    for (int i = 0; resultado == PWRET_OK && i < quantidade; ++i) {
        const TPW_GetData& d = dados[i];
        LogPWGetData(d);
        if (PreencherDadoAutomatico(d)) continue;
        const std::string previa = Campo(d.szMsgPrevia);
        if (!previa.empty()) ExibirMensagem(previa, tmOperador, 5000);
        // One request may ask for several captures; 0 is treated as 1, or it would be skipped
        // without an answer.
        const int capturas = std::max<int>(d.bNumeroCapturas, 1);
        for (int k = 1; k <= capturas && resultado == PWRET_OK; ++k) {
            GravarLog("   Loop:" + sys::IntToStr(k) + ", TipoDeDado:" + PWDATToString(d.bTipoDeDado));
            switch (d.bTipoDeDado) {
                case 0: break;
                case PWDAT_MENU: resultado = ObterDadoMenu(d); break;
                case PWDAT_TYPED:
                case PWDAT_USERAUTH: resultado = ObterDadoDigitado(d); break;
                case PWDAT_CARDINF: resultado = ObterDadoCartao(d, i); break;
                case PWDAT_PPENTRY: resultado = RealizarOperacaoPinPad(d, i, ppGetData); break;
                case PWDAT_PPENCPIN: resultado = RealizarOperacaoPinPad(d, i, ppGetPIN); break;
                case PWDAT_CARDOFF: resultado = RealizarOperacaoPinPad(d, i, ppGoOnChip); break;
                case PWDAT_CARDONL: resultado = RealizarOperacaoPinPad(d, i, ppFinishChip); break;
                case PWDAT_PPCONF: resultado = RealizarOperacaoPinPad(d, i, ppConfirmData); break;
                case PWDAT_BARCODE: resultado = ObterDadoCodBarras(d); break;
                case PWDAT_PPREMCRD:
                    // The request to take out the card is shown only if the pin-pad was used
                    // earlier in this transaction.
                    if (fUsouPinPad) {
                        ExibirMensagem("REMOVER O CARTAO", tmTodas, -1);
                        fUsouPinPad = false;
                    }
                    resultado = RealizarOperacaoPinPad(d, i, ppRemoveCard);
                    break;
                case PWDAT_PPGENCMD: resultado = RealizarOperacaoPinPad(d, i, ppGenericCMD); break;
                case PWDAT_PPDATAPOSCNF: resultado = RealizarOperacaoPinPad(d, i, ppDataConfirmation); break;
                case PWDAT_TSTKEY: resultado = RealizarOperacaoPinPad(d, i, ppTestKey); break;
                case PWDAT_DSPQRCODE:
                case PWDAT_DSPCHECKOUT: {
                    if (d.bTipoDeDado == PWDAT_DSPQRCODE) {
                        const std::string qr = ObterInfo(PWINFO_AUTHPOSQRCODE);
                        // The library may repeat this request while it waits for the payment. The
                        // handler is called only when the code changes, so the same picture is not
                        // drawn again on each pass.
                        if (qr != fUltimoQRCode) {
                            fUltimoQRCode = qr;
                            ExibirQRCode(qr);
                        }
                    }
                    const std::string prompt = Campo(d.szPrompt);
                    if (!prompt.empty()) ExibirMensagem(prompt, tmCliente, -1);
                    bool cancelar = false;
                    // The handler can end the wait at each repetition. Without a cancel the
                    // request is answered, so that the next PW_iExecTransac can go on.
                    ChamarOnAguardaPinPad(ppLerQRCode, cancelar);
                    if (cancelar) resultado = AbortarTransacao();
                    else AdicionarParametro(d.wIdentificador, "");
                    break;
                }
                // The exception is caught in ExecutarTransacao, which ends the transaction with
                // this message. A new data type needs its own case above.
                default: DoException(Formatar("Não sei tratar Tipo de Dado: %d", {sys::IntToStr(d.bTipoDeDado)}));
            }
        }
    }
    return resultado;
}

// Tries to answer a menu or typed request without the operator. A pair in fParametrosAdicionais
// wins over the settings; an empty result returns false and the operator is asked.
// IniciarTransacao empties that list, so the pairs found here were added after the transaction
// started.
bool TOrviTEFPGWebAPI::PreencherDadoAutomatico(const TPW_GetData& d) {
    if (d.bTipoDeDado != PWDAT_MENU && d.bTipoDeDado != PWDAT_TYPED && d.bTipoDeDado != PWDAT_USERAUTH) return false;
    const std::string nome = sys::IntToStr(d.wIdentificador);
    std::string resposta;
    bool achou = false;
    for (const auto& [k, v] : fParametrosAdicionais.Pares())
        if (util::Trim(k) == nome) {
            resposta = v;
            achou = true;
            break;
        }
    if (!achou) {
        switch (d.wIdentificador) {
            case PWINFO_POSID: resposta = fPontoCaptura; break;
            case PWINFO_DESTTCPIP:
                if (!util::Trim(EnderecoIP).empty()) {
                    // The default port is stored in the setting itself, so it stays there after
                    // this request.
                    if (util::Trim(PortaTCP).empty()) PortaTCP = "17502";
                    resposta = util::Trim(EnderecoIP) + ":" + util::Trim(PortaTCP);
                }
                break;
            case PWINFO_MERCHCNPJCPF: resposta = util::OnlyNumbers(fCNPJEstabelecimento); break;
            case PWINFO_MERCHNAMEPDC: resposta = fNomeEstabelecimento; break;
            // A negative PortaPinPad means there is no pin-pad: -1 answers "0" here, while port 0
            // or higher answers "1".
            case PWINFO_USINGPINPAD: resposta = PortaPinPad >= 0 ? "1" : "0"; break;
            case PWINFO_PPCOMMPORT: resposta = sys::IntToStr(PortaPinPad); break;
            default: break;
        }
    }
    if (resposta.empty()) return false;
    GravarLog("  ParametrosAdicionais");
    if (d.bNumOpcoesMenu > 0) {
        bool valida = false;
        // For a menu the answer has to be the value of an option, not its text or position. The
        // limit of 40 is the size of the option arrays. A value that is not offered raises, so it
        // is not sent to the library.
        for (int i = 0; i < std::min<int>(d.bNumOpcoesMenu, 40); ++i)
            if (Campo(d.vszValorMenu[i]) == resposta) valida = true;
        if (!valida)
            DoException(Formatar("ParametrosAdicionais: Valor %s é inválido para %s",
                                 {resposta, PWINFOToString(d.wIdentificador)}));
    }
    AdicionarParametro(d.wIdentificador, resposta);
    return true;
}

// Chooses how the card is read: entry type 1 goes straight to typing and the others start on the
// pin-pad. A fallback reported by the device leads to typing. After a cancelled reading, typing is
// offered only if the setting allows it and the type is not 2.
int TOrviTEFPGWebAPI::ObterDadoCartao(const TPW_GetData& d, int indice) {
    if (d.ulTipoEntradaCartao == 1) return ObterDadoCartaoDigitado(d);
    const int r = RealizarOperacaoPinPad(d, indice, ppGetCard);
    if (r == PWRET_FALLBACK) return ObterDadoCartaoDigitado(d);
    if (d.ulTipoEntradaCartao != 2 && r == PWRET_CANCEL && PerguntarCartaoDigitadoAposCancelarLeitura)
        return ObterDadoCartaoDigitado(d);
    return r;
}

// Starts an operation on the pin-pad and, if it was accepted, waits for its end in
// AguardarOperacaoPinPad. PWRET_OK from the first call means "started", not "done"; the result
// comes from the wait.
int TOrviTEFPGWebAPI::RealizarOperacaoPinPad(const TPW_GetData&, int indice, TOrviTEFPGWebAPIOperacaoPinPad operacao) {
    fUsouPinPad = true;
    const auto i = static_cast<std::uint16_t>(indice);
    int ret = PWRET_CANCEL;
    const char* nome = "";
    switch (operacao) {
        case ppGetCard: nome = "PW_iPPGetCard"; ret = f->PW_iPPGetCard(i); break;
        case ppGetPIN: nome = "PW_iPPGetPIN"; ret = f->PW_iPPGetPIN(i); break;
        case ppGetData: nome = "PW_iPPGetData"; ret = f->PW_iPPGetData(i); break;
        case ppGoOnChip: nome = "PW_iPPGoOnChip"; ret = f->PW_iPPGoOnChip(i); break;
        case ppFinishChip: nome = "PW_iPPFinishChip"; ret = f->PW_iPPFinishChip(i); break;
        case ppConfirmData: nome = "PW_iPPConfirmData"; ret = f->PW_iPPConfirmData(i); break;
        case ppGenericCMD: nome = "PW_iPPGenericCMD"; ret = f->PW_iPPGenericCMD(i); break;
        case ppDataConfirmation:
            nome = "PW_iPPDataConfirmation";
            // A library without this optional function leaves ret at PWRET_CANCEL, which goes on
            // to the error branch below and not to the wait.
            if (f->PW_iPPDataConfirmation) ret = f->PW_iPPDataConfirmation(i);
            break;
        case ppRemoveCard: nome = "PW_iPPRemoveCard"; ret = f->PW_iPPRemoveCard(); break;
        case ppTestKey:
            nome = "PW_iPPTestKey";
            if (f->PW_iPPTestKey) ret = f->PW_iPPTestKey(i);
            break;
        default: DoException("Parâmetros obrigatórios não informados");
    }
    GravarLog(std::string(nome) + "( " + sys::IntToStr(indice) + " )  " + PWRETToString(ret));
    if (ret == PWRET_OK) return AguardarOperacaoPinPad(operacao);
    if (ret == PWRET_INVPARAM) DoException(kIndiceInvalido);
    if (ret == PWRET_DLLNOTINIT) DoException(kNaoInicializada);
    DoException(ObterUltimoRetorno());
    return ret;
}

// Polls the device until the operation ends in success, cancel, timeout or fallback. After each
// message or idle pass the handler is asked whether to go on, so it is called often and should
// return quickly.
int TOrviTEFPGWebAPI::AguardarOperacaoPinPad(TOrviTEFPGWebAPIOperacaoPinPad operacao) {
    for (;;) {
        std::vector<char> buffer(513, '\0');
        const int ret = f->PW_iPPEventLoop(buffer.data(), 512);
        switch (ret) {
            case PWRET_OK:
            case PWRET_CANCEL:
            case PWRET_TIMEOUT:
            case PWRET_FALLBACK: GravarLog("PW_iPPEventLoop  " + PWRETToString(ret)); return ret;
            case PWRET_DISPLAY: ExibirMensagem(Utf8(buffer.data(), 512), tmTodas, -1); break;
            case PWRET_NOTHING: Aguardar(300); break;
            case PWRET_INVCALL: DoException("Não há captura de dados no PIN-pad em curso."); break;
            case PWRET_DLLNOTINIT: DoException(kNaoInicializada); break;
            case PWRET_PPCOMERR: DoException(kFalhaPinPad); break;
            default: DoException(ObterUltimoRetorno()); break;
        }
        bool cancelar = false;
        ChamarOnAguardaPinPad(operacao, cancelar);
        // The device must be told as well: returning without the abort would leave the operation
        // running on the pin-pad.
        if (cancelar) return AbortarTransacao();
    }
}

void TOrviTEFPGWebAPI::ExibirMensagem(const std::string& mensagem, TOrviTEFPGWebAPITerminalMensagem terminal, int ms) {
    std::string texto = mensagem;
    // Some texts begin with a carriage return, which would show as an empty first line. One is
    // removed; others further on are kept.
    if (!texto.empty() && texto[0] == '\r') texto.erase(0, 1);
    GravarLog("ExibirMensagem( " + texto + ", " + sys::IntToStr(static_cast<int>(terminal)) + ", " +
                  sys::IntToStr(ms) + " )",
              true);
    if (OnExibeMensagem) OnExibeMensagem(texto, terminal, ms);
}

void TOrviTEFPGWebAPI::ExibirQRCode(const std::string& dados) {
    GravarLog("ExibirQRCode( " + dados + " )");
    if (OnExibeQRCode) OnExibeQRCode(dados);
}

void TOrviTEFPGWebAPI::ChamarOnAguardaPinPad(TOrviTEFPGWebAPIOperacaoPinPad operacao, bool& cancelar) {
    // The flag is reset before the handler runs, so a handler that does not set it, or is not
    // assigned, means "go on".
    cancelar = false;
    if (OnAguardaPinPad) OnAguardaPinPad(operacao, cancelar);
    if (cancelar) GravarLog("  OnAguardaPinPad: Cancelar");
}

// Copies the values the library can give into fDadosTransacao, asking for the known codes one by
// one. It calls the function directly, not through ObterInfo, because many codes have no data in a
// given transaction and must be skipped without a log entry or an exception.
void TOrviTEFPGWebAPI::ObterDadosDaTransacao() {
    VerificarCarregada();
    fDadosTransacao.Clear();
    std::vector<char> buffer(10241, '\0');
    std::string ocioso;
    for (std::uint16_t codigo : PWINFOCodigos()) {
        if (codigo < 2 || codigo > 49040 || codigo == PWINFO_PPINFO) continue;
        std::fill(buffer.begin(), buffer.end(), '\0');
        if (f->PW_iGetResult(codigo, buffer.data(), 10240) != PWRET_OK) continue;
        const std::string bruto(buffer.data(), strnlen(buffer.data(), 10240));
        // Stored in escaped form, still in the library's code page. Readers have to undo the
        // escape before converting, as VersaoLib and TratarTransacaoPendente do.
        const std::string valor = EscaparBytes(bruto);
        // The operator's hidden answers may come back as results; the codes noted by ObterCampo
        // keep them out of the log here. The stored value itself is not masked.
        const bool oculto =
            std::find(fCodigosOcultos.begin(), fCodigosOcultos.end(), codigo) != fCodigosOcultos.end();
        GravarLog("  " + PWINFOToString(codigo) + "=" +
                  (oculto ? std::string("***") : MascararInfoPGWeb(codigo, valor)));
        fDadosTransacao.SetValueInfo(codigo, valor);
        if (codigo == PWINFO_IDLEPROCTIME) ocioso = bruto;
    }
    // The transaction is still open at this point, so an overdue task is not run yet.
    // SetEmTransacao(false) reads the time again and runs it then.
    if (!ocioso.empty()) AjustarTempoOcioso(util::Trim(ocioso));
}

// Undoes the open transaction, but only if the library says through PWINFO_CNFREQ that it awaits a
// confirmation. With another answer there is nothing to settle and no call is made.
void TOrviTEFPGWebAPI::EstornarTransacaoEmAndamento() {
    if (!fEmTransacao) return;
    GravarLog("EstornarTransacaoEmAndamento");
    if (util::Trim(ObterInfo(PWINFO_CNFREQ)) != "1") return;
    FinalizarTransacao(PWCNF_REV_ABORT, util::Trim(ObterInfo(PWINFO_REQNUM)), util::Trim(ObterInfo(PWINFO_AUTLOCREF)),
                       util::Trim(ObterInfo(PWINFO_AUTEXTREF)), util::Trim(ObterInfo(PWINFO_VIRTMERCH)),
                       util::Trim(ObterInfo(PWINFO_AUTHSYST)));
}

// Settles an older transaction that the host reports as pending. A handler decides if there is one
// and starts from "confirm"; without it the setting chooses between confirm and undo. A handler
// that sets 0 leaves the transaction pending, as no call is made.
void TOrviTEFPGWebAPI::TratarTransacaoPendente() {
    // Prefers the copy taken when the transaction ended and asks the library only for what is
    // missing there.
    auto valor = [&](std::uint16_t codigo) {
        const std::string v = fDadosTransacao.ValueInfo(codigo);
        if (!v.empty()) return util::Trim(sys::Cp1252ToUtf8(DesescaparBytes(v)));
        return util::Trim(ObterInfo(codigo));
    };
    const std::string reqNum = valor(PWINFO_PNDREQNUM), locRef = valor(PWINFO_PNDAUTLOCREF),
                      extRef = valor(PWINFO_PNDAUTEXTREF), virtMerch = valor(PWINFO_PNDVIRTMERCH),
                      authSyst = valor(PWINFO_PNDAUTHSYST);
    std::uint32_t decisao = PWCNF_CNF_MANU_AUT;
    if (OnAvaliarTransacaoPendente) OnAvaliarTransacaoPendente(decisao, reqNum, locRef, extRef, virtMerch, authSyst);
    else if (!ConfirmarTransacoesPendentesNoHost) decisao = PWCNF_REV_MANU_AUT;
    if (decisao != 0) FinalizarTransacao(decisao, reqNum, locRef, extRef, virtMerch, authSyst);
}

// ---- idle processing ----

void TOrviTEFPGWebAPI::AjustarTempoOcioso(const std::string& valor) {
    const TDateTime agora = Agora();
    if (valor.empty() && fTempoOcioso > agora) return;
    std::string texto = valor;
    if (texto.empty()) {
        if (!fCarregada || !fInicializada) return;
        try {
            texto = util::Trim(ObterInfo(PWINFO_IDLEPROCTIME));
        } catch (const std::exception&) {
            return;
        }
    }
    // "YYMMDDhhmmss", the century of the current year.
    if (texto.size() != 12 || util::OnlyNumbers(texto) != texto) return;
    int ano = 0, mes = 0, dia = 0;
    sys::DecodeDate(agora, ano, mes, dia);
    TDateTime data = 0;
    if (!sys::TryEncodeDate(ano / 100 * 100 + std::stoi(texto.substr(0, 2)), std::stoi(texto.substr(2, 2)),
                            std::stoi(texto.substr(4, 2)), data))
        return;
    const int h = std::stoi(texto.substr(6, 2)), n = std::stoi(texto.substr(8, 2)), s = std::stoi(texto.substr(10, 2));
    if (h > 23 || n > 59 || s > 59) return;
    // A TDateTime counts days, so the time of day is added as a fraction: "143000" gives 52200
    // seconds, and 52200 / 86400 is about 0.604.
    const TDateTime prazo = data + (h * 3600 + n * 60 + s) / 86400.0;
    // A deadline already reached is handled at once, without setting the timer.
    if (prazo <= agora) {
        fTempoOcioso = prazo;
        OnTimerOcioso();
        return;
    }
    if (prazo != fTempoOcioso) {
        const double ms = std::round((prazo - agora) * 86400000.0);
        // The wait is capped at 300000 ms, five minutes: a deadline an hour away sets a tick in
        // five minutes, one 20 seconds away sets 20000. The cap also keeps the value within an
        // int.
        fTimerIntervalo = static_cast<int>(std::min(ms, 300000.0));
        fProximoTick = agora + fTimerIntervalo / 86400000.0;
    }
    fTempoOcioso = prazo;
}

// There is no thread behind the timer: the host program has to call this regularly, and the task
// runs in the caller's thread at the first call after the tick.
void TOrviTEFPGWebAPI::ProcessarOcioso() {
    if (fTimerIntervalo > 0 && Agora() >= fProximoTick) OnTimerOcioso();
}

void TOrviTEFPGWebAPI::OnTimerOcioso() {
    // Cleared first, so the tick fires once even if the task is refused below. The next
    // AjustarTempoOcioso that finds a new deadline sets it again.
    fTimerIntervalo = 0;
    if (!fInicializada || !fCarregada || fEmTransacao) return;
    const int ret = f->PW_iIdleProc();
    GravarLog("PW_iIdleProc  " + PWRETToString(ret));
}

// ---- prompts ----

TOrviTEFPGWebAPIDefinicaoCampo TOrviTEFPGWebAPI::PWGetDataToDefinicaoCampo(const TPW_GetData& d) {
    TOrviTEFPGWebAPIDefinicaoCampo c;
    c.Titulo = Campo(d.szPrompt);
    c.MascaraDeCaptura = Campo(d.szMascaraDeCaptura);
    c.TiposEntradaPermitidos = std::min<std::uint8_t>(d.bTiposEntradaPermitidos, 7);
    c.TamanhoMinimo = d.bTamanhoMinimo;
    c.TamanhoMaximo = d.bTamanhoMaximo;
    c.ValorMinimo = d.ulValorMinimo;
    c.ValorMaximo = d.ulValorMaximo;
    c.OcultarDadosDigitados = d.bOcultarDadosDigitados == 1;
    c.ValidacaoDado = d.bValidacaoDado > 6 ? 0 : d.bValidacaoDado;
    c.AceitaNulo = d.bAceitaNulo == 1;
    c.ValorInicial = Campo(d.szValorInicial);
    c.bTeclasDeAtalho = d.bTeclasDeAtalho == 1;
    c.MsgValidacao = Campo(d.szMsgValidacao);
    c.MsgConfirmacao = Campo(d.szMsgConfirmacao);
    c.MsgDadoMaior = Campo(d.szMsgDadoMaior);
    c.MsgDadoMenor = Campo(d.szMsgDadoMenor);
    c.TipoEntradaCodigoBarras = d.bTipoEntradaCodigoBarras;
    c.OmiteMsgAlerta = d.bOmiteMsgAlerta == 1;
    switch (d.wIdentificador) {
        // Codes from 100 up are this program's own and lie outside the library's 0 to 6, so a
        // handler can recognise these fields. ValidarResposta has no special rule for them and
        // applies only its general limits.
        case PWINFO_INSTALLMENTS: c.ValidacaoDado = 102; break;
        case PWINFO_AUTHMNGTUSER:
        case PWINFO_AUTHTECHUSER:
            c.ValidacaoDado = d.wIdentificador == PWINFO_AUTHMNGTUSER ? 100 : 101;
            c.TiposEntradaPermitidos = 7;
            // Passwords are hidden even if the library did not ask for it; ObterCampo relies on
            // this flag to keep the answer out of the log.
            c.OcultarDadosDigitados = true;
            if (c.Titulo.empty())
                c.Titulo =
                    d.wIdentificador == PWINFO_AUTHMNGTUSER ? "INFORME A SENHA DO GERENTE" : "INFORME A SENHA TÉCNICA";
            break;
        default: break;
    }
    return c;
}

// Checks the last digit against the others. From right to left they are multiplied by 2, 1, 2 and
// so on, and the digits of each product are added. "1230" gives 6 + 2 + 2 = 10, so the check digit
// is 0 and the text is valid.
bool TOrviTEFPGWebAPI::ValidarModulo10(const std::string& texto) {
    if (texto.size() < 2 || util::OnlyNumbers(texto) != texto) return false;
    int soma = 0, peso = 2;
    // The test lowers i before the body runs, so the loop starts at the digit before the check
    // digit and ends at index 0 without the unsigned counter wrapping.
    for (std::size_t i = texto.size() - 1; i-- > 0;) {
        int p = (texto[i] - '0') * peso;
        // A product of two digits counts as their sum: 8 * 2 = 16 adds 1 + 6 = 7.
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    const int digito = (10 - soma % 10) % 10;
    return digito == texto.back() - '0';
}

// Gives just the message, for callers that show it. Code that needs the verdict itself uses
// ValidarResposta, as ObterCampo does.
std::string TOrviTEFPGWebAPI::ValidarRespostaCampo(std::string& aResposta, const TOrviTEFPGWebAPIDefinicaoCampo& c) {
    std::string mensagem;
    return ValidarResposta(aResposta, c, mensagem) ? std::string() : mensagem;
}

// Checks an answer and may rewrite it: for the numeric validations aResposta is left with digits
// only, so "12/27" goes on as "1227". The message starts as the general one and is replaced when a
// limit is broken. It is filled for valid answers too, so rely on the return value.
bool TOrviTEFPGWebAPI::ValidarResposta(std::string& aResposta, const TOrviTEFPGWebAPIDefinicaoCampo& c,
                                       std::string& mensagem) {
    bool valido = true;
    mensagem = c.MsgValidacao;
    if (c.ValidacaoDado >= PWVAL_Modulo10 && c.ValidacaoDado <= PWVAL_DDMMAA) {
        aResposta = util::OnlyNumbers(aResposta);
        const std::string& r = aResposta;
        switch (c.ValidacaoDado) {
            case PWVAL_Modulo10: valido = ValidarModulo10(r); break;
            case PWVAL_CPF_CNPJ:
                // The length selects the rule: 11 digits are checked as a CPF, 14 as a CNPJ, and
                // other lengths fail.
                valido = r.size() == 11 ? util::ValidaCPF(r) : r.size() == 14 && util::ValidaCNPJ(r);
                break;
            case PWVAL_MMAA: {
                TDateTime d = 0;
                // The length is checked first, because substr and std::stoi would raise on a
                // shorter text. "1227" is month 12 of 2027 and passes; "1327" fails on month 13.
                valido = r.size() == 4 &&
                         sys::TryEncodeDate(2000 + std::stoi(r.substr(2, 2)), std::stoi(r.substr(0, 2)), 1, d);
                break;
            }
            case PWVAL_DDMMAA: {
                int ano = 0, mes = 0, dia = 0;
                sys::DecodeDate(Agora(), ano, mes, dia);
                TDateTime d = 0;
                // The two-digit year is placed in the century of the current date, so in 2025 the
                // digits "27" mean 2027.
                valido = r.size() == 6 && sys::TryEncodeDate(ano / 100 * 100 + std::stoi(r.substr(4, 2)),
                                                             std::stoi(r.substr(2, 2)), std::stoi(r.substr(0, 2)), d);
                break;
            }
            default: break;
        }
    } else {
        if (c.ValidacaoDado == PWVAL_NaoVazio && aResposta.empty()) valido = false;
        if (valido && c.TiposEntradaPermitidos == PWTYP_Numerico) {
            // Text that is not a number counts as -1, so it fails when a minimum is set. A limit
            // of 0 means no limit: with a maximum of 12 and a minimum of 0, "15" is refused with
            // MsgDadoMaior and "0" passes.
            const std::int64_t n = sys::StrToInt64Def(aResposta, -1);
            if (c.ValorMaximo != 0 && n > static_cast<std::int64_t>(c.ValorMaximo)) {
                valido = false;
                mensagem = c.MsgDadoMaior;
            } else if (c.ValorMinimo != 0 && n < static_cast<std::int64_t>(c.ValorMinimo)) {
                valido = false;
                mensagem = c.MsgDadoMenor;
            }
        }
    }
    return valido;
}

int TOrviTEFPGWebAPI::ObterDadoMenu(const TPW_GetData& d) {
    std::vector<std::string> opcoes;
    const int n = std::min<int>(d.bNumOpcoesMenu, 40);
    for (int i = 0; i < n; ++i) {
        std::string op = Campo(d.vszTextoMenu[i]);
        // The shortcut numbers start at 1 on the screen, while the index returned by the handler
        // starts at 0.
        if (d.bTeclasDeAtalho == 1) op = sys::IntToStr(i + 1) + " - " + op;
        opcoes.push_back(op);
    }
    int item = d.bItemInicial;
    bool cancelado = false;
    const std::string titulo = Campo(d.szPrompt);
    GravarLog("  OnExibeMenu( " + titulo + " )");
    OnExibeMenu(titulo, opcoes, item, cancelado);
    GravarLog("    Resposta: " + sys::IntToStr(item) + ", Cancelado: " + (cancelado ? "True" : "False"));
    // An index outside the list is treated as a cancel, which also covers a menu without options.
    // The handler's number is thus checked before it is used on the array.
    if (cancelado || item < 0 || item >= n) return PWRET_CANCEL;
    AdicionarParametro(d.wIdentificador, Campo(d.vszValorMenu[item]));
    return PWRET_OK;
}

// Asks the handler for a value until it is accepted or cancelled. A handler that sets validado
// itself takes over the checking and its answer is used as it is; otherwise the answer is trimmed
// and checked here. Returns false only on cancel.
bool TOrviTEFPGWebAPI::ObterCampo(const TPW_GetData& d, std::string& resposta) {
    TOrviTEFPGWebAPIDefinicaoCampo c = PWGetDataToDefinicaoCampo(d);
    // What is typed may be a card, its expiry or a password: shown only as "***".
    const bool oculto = c.OcultarDadosDigitados || fCampoSensivel || MascararInfoPGWeb(d.wIdentificador, "x") != "x" ||
                        d.wIdentificador == PWINFO_CARDFULLPAN;
    resposta = c.ValorInicial;
    std::string primeira;
    bool primeiraDada = false, validado = false, cancelado = false;
    while (!validado && !cancelado) {
        GravarLog("  OnObtemCampo");
        OnObtemCampo(c, resposta, validado, cancelado);
        GravarLog("    Resposta: " + (oculto && !resposta.empty() ? std::string("***") : resposta) +
                  ", Valido: " + (validado ? "True" : "False") + ", Cancelado: " + (cancelado ? "True" : "False"));
        if (validado || cancelado) break;
        resposta = util::Trim(resposta);
        std::string erro;
        if (c.ValidacaoDado == PWVAL_DuplaDigitacao) {
            // The first entry is stored and the field is asked again under the confirmation title.
            // If the second differs, the first one stands and only the confirmation is repeated.
            if (!primeiraDada) {
                primeira = resposta;
                primeiraDada = true;
                c.Titulo = Campo(d.szMsgConfirmacao);
                resposta = c.ValorInicial;
                continue;
            }
            validado = resposta == primeira;
            erro = c.MsgValidacao;
        } else {
            // A failure whose message is empty still fails: nothing invalid reaches the library.
            validado = ValidarResposta(resposta, c, erro);
        }
        if (!validado && !c.OmiteMsgAlerta && !util::Trim(erro).empty()) ExibirMensagem(erro, tmOperador, 5000);
        // The rejected confirmation is removed, so the operator types it anew. With other
        // validations the wrong answer stays in the field for correction.
        if (!validado && c.ValidacaoDado == PWVAL_DuplaDigitacao) resposta = c.ValorInicial;
    }
    // Carries the decision to the next AdicionarParametro, which then logs "***". The callers
    // clear the flag after sending, or later harmless parameters would be hidden as well.
    fOcultarResposta = oculto;
    // Noted until the next transaction, for ObterDadosDaTransacao to mask the same code among the
    // results.
    if (oculto && c.OcultarDadosDigitados) fCodigosOcultos.push_back(d.wIdentificador);
    return !cancelado;
}

int TOrviTEFPGWebAPI::ObterDadoDigitado(const TPW_GetData& d) {
    std::string resposta;
    if (!ObterCampo(d, resposta)) return PWRET_CANCEL;
    if (d.wIdentificador == PWINFO_MERCHCNPJCPF) resposta = util::OnlyNumbers(resposta);
    // Its destructor clears the flag when the method ends, also when AdicionarParametro raises.
    struct Limpa {
        bool& b;
        ~Limpa() { b = false; }
    } limpa{fOcultarResposta};
    AdicionarParametro(d.wIdentificador, resposta);
    return PWRET_OK;
}

int TOrviTEFPGWebAPI::ObterDadoCodBarras(const TPW_GetData& d) {
    std::string resposta;
    if (!ObterCampo(d, resposta)) return PWRET_CANCEL;
    // Cleared before sending, so the bar code is logged under the mask of its own code and not as
    // "***".
    fOcultarResposta = false;
    AdicionarParametro(PWINFO_BARCODE, resposta);
    // The library needs to know how the code was entered as well as the code itself, so one
    // request is answered with two parameters.
    AdicionarParametro(PWINFO_BARCODENTMODE, sys::IntToStr(d.bTipoEntradaCodigoBarras));
    return PWRET_OK;
}

// Asks for the card number and, when the request has bCapturarDataVencCartao at 0, for the expiry
// date too. It works on a copy because the second prompt reuses the request with other texts, and
// the original belongs to the array being processed by ObterDados.
int TOrviTEFPGWebAPI::ObterDadoCartaoDigitado(const TPW_GetData& d) {
    auto copia = std::make_unique<TPW_GetData>(d);
    if (copia->bTiposEntradaPermitidos == 0) copia->bTiposEntradaPermitidos = PWTYP_Numerico;
    struct Limpa {
        bool& a;
        bool& b;
        ~Limpa() { a = b = false; }
    } limpa{fOcultarResposta, fCampoSensivel};
    // Marks both prompts as sensitive, so ObterCampo logs their answers as "***" even if the
    // library did not ask for hidden typing. The guard above clears both flags on each way out,
    // including exceptions.
    fCampoSensivel = true;
    std::string resposta;
    if (!ObterCampo(*copia, resposta)) return PWRET_CANCEL;
    fOcultarResposta = false;  // the number's own mask: 6 + 4 digits
    AdicionarParametro(PWINFO_CARDFULLPAN, resposta);
    if (copia->bCapturarDataVencCartao != 0) return PWRET_OK;
    std::memset(copia->szPrompt, 0, sizeof copia->szPrompt);
    std::strcpy(copia->szPrompt, "VENCIMENTO CARTAO");
    std::memset(copia->szMascaraDeCaptura, 0, sizeof copia->szMascaraDeCaptura);
    std::strcpy(copia->szMascaraDeCaptura, "@@/@@");
    // With this validation "12/27" is reduced to "1227" and its month is checked before the date
    // is sent.
    copia->bValidacaoDado = PWVAL_MMAA;
    // Otherwise an initial value meant for the card number would appear in the expiry prompt.
    std::memset(copia->szValorInicial, 0, sizeof copia->szValorInicial);
    if (!ObterCampo(*copia, resposta)) return PWRET_CANCEL;
    // Set again by hand, so the date is logged as "***" whatever mask its code has.
    fOcultarResposta = true;
    AdicionarParametro(PWINFO_CARDEXPDATE, resposta);
    return PWRET_OK;
}

}  // namespace devices::tef
