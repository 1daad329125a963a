/*
 * Keeps the cursor, the Bof/Eof flags, the editing state and the listeners of a dataset, while a
 * subclass stores the records behind the Do..., Fetch... and SetCurrent hooks. Navigation makes
 * sure the wanted index is buffered, sets the flags, then goes through Move, which points the
 * subclass at the record and tells the listeners. Navigation and Locate post a pending edit first,
 * and Close cancels it. current_ is an index into the buffered records, so reading records before
 * the first shifts it. While controls are disabled, notices collapse into one pending flag that
 * the last EnableControls delivers.
 */
#include <platform/db/dataset.h>
#include <platform/util/text.h>

#include <algorithm>

namespace platform::db {

namespace {
const char* const kEmptyDataSet = "Cannot perform this operation on an empty dataset";
const char* const kNotEditing = "Dataset not in edit or insert mode";
const char* const kClosed = "Cannot perform this operation on a closed dataset";
}  // namespace

DataSet::DataSet() = default;
// The subclass part is already destroyed when this runs, so a listener may only drop its pointer
// here. The loop walks a copy because a listener may call RemoveListener from the callback.
DataSet::~DataSet() {
    // A listener that outlives its data set (a form's data source is freed with the
    // form's components, after the form's own queries) must not reach it afterwards.
    for (DataSetListener* l : std::vector<DataSetListener*>(listeners_)) l->DataSetDestroyed(*this);
}

void DataSet::Open() {
    if (Active()) return;
    DoOpen();
    // Set directly rather than through SetState: listeners must not hear of the opening until the
    // first fetch has succeeded.
    state_ = DataSetState::Browse;
    current_ = 0;
    bof_ = true;
    try {
        eof_ = !EnsureIndex(0);
        // With earlier records still unread, the record at index 0 is not the beginning of the
        // data, so Bof stays false.
        if (!eof_) bof_ = !HasEarlier();
    } catch (...) {
        // A first fetch that fails (an error in a computed column) leaves it closed.
        DoClose();
        state_ = DataSetState::Inactive;
        bof_ = eof_ = true;
        throw;
    }
    if (!eof_) SetCurrent(0);
    NotifyDataChanged();
    // While controls are disabled, NotifyDataChanged has already set pendente_, and EnableControls
    // will send StateChanged too.
    if (calados_) return;
    for (DataSetListener* l : std::vector(listeners_)) l->StateChanged(*this);
}

void DataSet::Close() {
    if (!Active()) return;
    // An unfinished edit or insert is dropped, not posted.
    if (state_ != DataSetState::Browse) Cancel();
    DoClose();
    current_ = 0;
    bof_ = eof_ = true;
    SetState(DataSetState::Inactive);
    NotifyDataChanged();
}

bool DataSet::EnsureIndex(std::size_t index) {
    // Index 3 needs four buffered records, so fetching goes on while the count is 3 or less. Only
    // later records are fetched; earlier ones come through PullEarlier.
    while (BufferedCount() <= index)
        if (!FetchMore()) return false;
    return true;
}

// Callers pass the largest size_t to read all that is left. With the cursor at 2 and three records
// read, current_ becomes 5 and still means the same record. The subclass is repositioned before
// listeners are told, so they read the right record.
std::size_t DataSet::PullEarlier(std::size_t n) {
    const bool vazio = BufferedCount() == 0;
    std::size_t k = 0;
    while (k < n && FetchEarlier()) ++k;
    if (k == 0) return 0;
    // The record that was current keeps its place in the data, one index further per record read.
    current_ = vazio ? 0 : current_ + k;
    if (vazio) bof_ = eof_ = false;
    SetCurrent(current_);
    NotifyPrepended(k);
    return k;
}

std::size_t DataSet::ReadEarlier(std::size_t n) {
    // Refused while editing, as new records in front would shift the indexes the edit relies on.
    if (!Active() || state_ != DataSetState::Browse || n == 0) return 0;
    return PullEarlier(n);
}

// The index must already be buffered, and callers set bof_ and eof_ beforehand because listeners
// may read them in the callback.
void DataSet::Move(std::size_t index) {
    current_ = index;
    SetCurrent(index);
    NotifyMoved();
}

void DataSet::First() {
    CheckActive();
    if (state_ != DataSetState::Browse) Post();
    PullEarlier(static_cast<std::size_t>(-1));
    // Set after PullEarlier, which clears the flag when it fills an empty buffer.
    bof_ = true;
    eof_ = !EnsureIndex(0);
    if (!eof_) Move(0);
}

void DataSet::Next() {
    CheckActive();
    if (state_ != DataSetState::Browse) Post();
    if (eof_) return;
    // On the last of three records current_ is 2 and index 3 cannot be fetched: Eof is set, the
    // cursor stays and no listener is told.
    if (!EnsureIndex(current_ + 1)) {
        eof_ = true;
        return;
    }
    bof_ = false;
    Move(current_ + 1);
}

void DataSet::Prior() {
    CheckActive();
    if (state_ != DataSetState::Browse) Post();
    if (bof_) return;
    // At index 0 one earlier record is tried. If it comes, PullEarlier has moved current_ to 1, so
    // the Move below goes to index 0, the record just read.
    if (current_ == 0 && PullEarlier(1) == 0) {
        bof_ = true;
        return;
    }
    eof_ = false;
    Move(current_ - 1);
}

void DataSet::Last() {
    CheckActive();
    if (state_ != DataSetState::Browse) Post();
    while (FetchMore()) {}
    eof_ = true;
    bof_ = BufferedCount() == 0;
    if (!bof_) Move(BufferedCount() - 1);
}

bool DataSet::IsEmpty() const {
    // Looks only at the buffer and fetches nothing; Open has already tried to read the first
    // record. A record being inserted counts as content.
    return !Active() || (BufferedCount() == 0 && state_ != DataSetState::Insert);
}

std::size_t DataSet::RecordCount() {
    if (!Active()) return 0;
    // Reading earlier records raises RecNo, though the current record stays the same. During an
    // edit they are left unread, so indexes do not shift.
    if (state_ == DataSetState::Browse) PullEarlier(static_cast<std::size_t>(-1));
    while (FetchMore()) {}
    return BufferedCount();
}

std::size_t DataSet::RecNo() const {
    if (!Active() || BufferedCount() == 0) return 0;
    return current_ + 1;
}

void DataSet::SetRecNo(std::size_t recNo) {
    CheckActive();
    if (state_ != DataSetState::Browse) Post();
    // The zero test comes first because recNo - 1 would wrap round. A number past the end leaves
    // the cursor where it was, after fetching all later records.
    if (recNo == 0 || !EnsureIndex(recNo - 1)) return;
    bof_ = eof_ = false;
    Move(recNo - 1);
}

Field& DataSet::Fields(std::size_t i) const {
    if (i >= fields_.size())
        throw DataSetError("Field index out of range: " + std::to_string(i));
    return *fields_[i];
}

namespace {
// Field names are SQL identifiers: ASCII case folding is enough and cheap.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}
}  // namespace

Field* DataSet::FindField(std::string_view name) const {
    // A row's fields are mostly asked for in their order, row after row: with no
    // name given twice the search starts after the last one found (the same field
    // either way); otherwise from the first, which the first of a name needs.
    const std::size_t n = fields_.size();
    // Names are compared pair by pair only once per set of fields; AddField and ClearFields make
    // the answer unknown again.
    if (nomesUnicos_ == Unicidade::Desconhecida) {
        nomesUnicos_ = Unicidade::Sim;
        for (std::size_t i = 0; i < n && nomesUnicos_ == Unicidade::Sim; ++i)
            for (std::size_t j = i + 1; j < n; ++j)
                if (SameName(fields_[i]->FieldName(), fields_[j]->FieldName())) {
                    nomesUnicos_ = Unicidade::Nao;
                    break;
                }
    }
    // With four fields and the last hit at index 1, the search visits 2, 3, 0, 1. After a hit on
    // the last field the start falls back to 0.
    const std::size_t inicio = nomesUnicos_ == Unicidade::Sim && proximoCampo_ < n ? proximoCampo_ : 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (inicio + k) % n;
        if (SameName(fields_[i]->FieldName(), name)) {
            proximoCampo_ = i + 1;
            return fields_[i].get();
        }
    }
    return nullptr;
}

Field& DataSet::FieldByName(std::string_view name) const {
    if (Field* f = FindField(name)) return *f;
    throw DataSetError("Field '" + std::string(name) + "' not found");
}

bool DataSet::Locate(std::string_view fieldName, const Value& key, LocateOptions options) {
    CheckActive();
    if (state_ != DataSetState::Browse) Post();
    Field& field = FieldByName(fieldName);
    const std::string keyText = options.caseInsensitive ? platform::util::UpperCase(key.AsString())
                                                        : key.AsString();
    PullEarlier(static_cast<std::size_t>(-1));
    while (FetchMore()) {}
    for (std::size_t i = 0; i < BufferedCount(); ++i) {
        // Points only the subclass at each candidate so that field reads it; current_ is untouched
        // and listeners hear nothing until a match.
        SetCurrent(i);
        bool match = false;
        const Value v = field.GetValue();
        if (options.partialKey) {
            const std::string text = options.caseInsensitive ? platform::util::UpperCase(v.AsString())
                                                             : v.AsString();
            // A text shorter than the key does not match, and an empty key matches the first
            // record that is not NULL.
            match = !v.IsNull() && text.compare(0, keyText.size(), keyText) == 0;
        } else {
            try {
                // A NULL key finds a NULL field, and NULL never equals a value.
                match = v.IsNull() ? key.IsNull()
                                   : !key.IsNull() && Value::Compare(v, key, options.caseInsensitive) == 0;
            } catch (const platform::sys::Exception&) {
                match = false;  // a key that does not convert to the field's kind matches nothing
            }
        }
        if (match) {
            bof_ = eof_ = false;
            Move(i);
            return true;
        }
    }
    // No match: the subclass goes back to the record that was current before the scan.
    if (BufferedCount() > 0) SetCurrent(current_);
    return false;
}

void DataSet::Append() {
    CheckActive();
    // Checked before Post, so a refusal leaves any pending edit untouched.
    if (!CanModify()) throw DataSetError("Cannot modify a read-only dataset");
    if (state_ != DataSetState::Browse) Post();
    insertAt_ = BufferedCount();
    DoInsert(insertAt_);
    SetState(DataSetState::Insert);
}

void DataSet::Insert() {
    CheckActive();
    if (!CanModify()) throw DataSetError("Cannot modify a read-only dataset");
    if (state_ != DataSetState::Browse) Post();
    insertAt_ = BufferedCount() == 0 ? 0 : current_;
    DoInsert(insertAt_);
    SetState(DataSetState::Insert);
}

void DataSet::Edit() {
    CheckActive();
    if (state_ != DataSetState::Browse) return;
    if (!CanModify()) throw DataSetError("Cannot modify a read-only dataset");
    if (BufferedCount() == 0) throw DataSetError(kEmptyDataSet);
    DoEdit();
    SetState(DataSetState::Edit);
}

void DataSet::Post() {
    CheckActive();
    if (state_ == DataSetState::Browse) return;
    const bool novo = state_ == DataSetState::Insert;
    const std::size_t antes = BufferedCount();
    // If this throws, the state is still Edit or Insert, so the caller can correct the record or
    // cancel. For the test below, a buffer that grew from 5 to 6 with current_ at 5 counts as an
    // append.
    DoPost();  // calls Resync with the record's new place
    SetState(DataSetState::Browse);
    // A new record that landed last left every other one where it was.
    if (novo && BufferedCount() == antes + 1 && current_ + 1 == BufferedCount()) NotifyAppended();
    else NotifyDataChanged();
}

void DataSet::Cancel() {
    if (!Active() || state_ == DataSetState::Browse) return;
    DoCancel();
    SetState(DataSetState::Browse);
    if (BufferedCount() > 0) {
        // The buffer may have shrunk: index 5 with five records left becomes 4.
        current_ = std::min(current_, BufferedCount() - 1);
        SetCurrent(current_);
    }
    NotifyDataChanged();
}

void DataSet::Delete() {
    CheckActive();
    if (state_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (state_ == DataSetState::Edit) Cancel();
    if (!CanModify()) throw DataSetError("Cannot modify a read-only dataset");
    if (BufferedCount() == 0) throw DataSetError(kEmptyDataSet);
    // Tries to fetch the following record before deleting. Deleting index 1 of three leaves the
    // old third record current at index 1; deleting index 2 moves the cursor back to 1 with Eof
    // set.
    const bool wasLast = current_ + 1 >= BufferedCount() && !EnsureIndex(current_ + 1);
    DoDelete(current_);
    const std::size_t n = BufferedCount();
    if (n == 0) {
        current_ = 0;
        bof_ = eof_ = true;
    } else {
        // Deleting the last record leaves Eof set, so a "delete or Next" loop ends.
        if (current_ >= n) current_ = n - 1;
        eof_ = wasLast;
        bof_ = false;
        SetCurrent(current_);
    }
    NotifyDataChanged();
}

void DataSet::AddListener(DataSetListener* l) {
    // Adding a listener twice has no effect, so each notice reaches it once. The pointers are not
    // owned.
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void DataSet::RemoveListener(DataSetListener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void DataSet::AddField(std::unique_ptr<Field> f) {
    f->owner_ = this;
    f->index_ = static_cast<int>(fields_.size());
    fields_.push_back(std::move(f));
    nomesUnicos_ = Unicidade::Desconhecida;
}

void DataSet::ClearFields() {
    // Destroys the fields, so any Field pointer or reference held outside is invalid from here on.
    fields_.clear();
    nomesUnicos_ = Unicidade::Desconhecida;
    proximoCampo_ = 0;
}

void DataSet::CheckActive() const {
    if (!Active()) throw DataSetError(kClosed);
}

void DataSet::CheckEditing(const Field&) const {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) throw DataSetError(kNotEditing);
}

void DataSet::EnableControls() {
    // An unmatched call does nothing, and only the outermost one delivers. Which notices were held
    // back is not recorded, so state, data and position are all announced.
    if (calados_ == 0 || --calados_ > 0 || !pendente_) return;
    // Cleared before the callbacks, so a notice held back during them is kept for the next
    // EnableControls.
    pendente_ = false;
    for (DataSetListener* l : std::vector(listeners_)) l->StateChanged(*this);
    NotifyDataChanged();
    NotifyMoved();
}

void DataSet::NotifyDataChanged() {
    if (calados_) {
        pendente_ = true;
        return;
    }
    for (DataSetListener* l : std::vector(listeners_)) l->DataChanged(*this);
}

void DataSet::NotifyFieldChanged(Field& f) {
    if (calados_) {
        pendente_ = true;
        return;
    }
    for (DataSetListener* l : std::vector(listeners_)) l->FieldChanged(*this, f);
}

void DataSet::NotifyAppended() {
    if (calados_) {
        pendente_ = true;
        return;
    }
    for (DataSetListener* l : std::vector(listeners_)) l->RecordAppended(*this);
}

void DataSet::NotifyPrepended(std::size_t n) {
    if (calados_) {
        // The count is not kept; the DataChanged sent later makes listeners reread everything.
        pendente_ = true;
        return;
    }
    for (DataSetListener* l : std::vector(listeners_)) l->RecordsPrepended(*this, n);
}

void DataSet::NotifyMoved() {
    if (calados_) {
        pendente_ = true;
        return;
    }
    for (DataSetListener* l : std::vector(listeners_)) l->RecordMoved(*this);
}

void DataSet::SetState(DataSetState s) {
    if (s == state_) return;
    state_ = s;
    if (calados_) {
        pendente_ = true;
        return;
    }
    for (DataSetListener* l : std::vector(listeners_)) l->StateChanged(*this);
}

void DataSet::Resync(std::size_t index) {
    if (BufferedCount() == 0) {
        current_ = 0;
        bof_ = eof_ = true;
        return;
    }
    // Clamps the index to the last record. When DoPost calls this, listeners hear of the move
    // while the state is still Edit or Insert.
    current_ = std::min(index, BufferedCount() - 1);
    bof_ = eof_ = false;
    SetCurrent(current_);
    NotifyMoved();
}

}  // namespace platform::db
