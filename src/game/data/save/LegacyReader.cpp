/*
 * Decodes a .NET BinaryFormatter stream into a User or CustomData in two stages. Parser::Run first
 * reads the records into tables of objects, strings and class metadata keyed by id; references are
 * followed only afterwards, since one may point at an object that comes later. MemberView is then
 * passed to the record's Members as the visitor and fills each field from the root object's member
 * of the same name, checking its type. Anything unexpected ends in Fail, which throws. The view
 * and the pointers it hands out lead into the Parser, which must outlive them.
 */
#include "game/data/save/LegacyReader.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/data/FileFailure.h"
#include "game/data/RecordJson.h"
#include "game/data/Utf8.h"

namespace game {
namespace {

// Record types of MS-NRBF (section 2.1.2.1).
enum Record : std::uint8_t {
  kHeader = 0,
  // Describes an instance of a class seen before: it gives the id of the object whose record
  // carried the names and types, then only the values.
  kClassWithId = 1,
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  // Fills several array slots with nulls from a one-byte count; kObjectNullMultiple does the same
  // with a four-byte count.
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
};

// Tells how a member or element is encoded: kPrimitive values stand bare in the stream, while the
// others are full records with their own type byte.
enum BinaryType : std::uint8_t {
  kPrimitive = 0,
  kString = 1,
  kObject = 2,
  kSystemClass = 3,
  kClass = 4,
  kObjectArray = 5,
  kStringArray = 6,
  kPrimitiveArray = 7,
};

enum Primitive : std::uint8_t {
  kBoolean = 1,
  kByte = 2,
  kChar = 3,
  kDecimal = 5,
  kDouble = 6,
  kInt16 = 7,
  kInt32 = 8,
  kInt64 = 9,
  kSByte = 10,
  kSingle = 11,
  kTimeSpan = 12,
  kDateTime = 13,
  kUInt16 = 14,
  kUInt32 = 15,
  kUInt64 = 16,
  kNullPrimitive = 17,
  kStringPrimitive = 18,
};

// Nested inline records deeper than this are not something either record ever contains.
constexpr int kMaxDepth = 16;
// Upper bound on values created from one file (array elements and members together); runs of
// nulls are cheap to encode, so the byte count alone does not bound them.
constexpr size_t kMaxValues = 1 << 18;

// Being noreturn, it can end a switch case or a function that returns a value without a break or
// return after it.
[[noreturn]] void Fail(const std::string& what) { throw FormatFailure("legacy file: " + what); }

// A tagged value: Bool and Int use `i`, Real uses `d`, Text uses `text`. The default is Null,
// which ReadArrayElements relies on when it fills a null run by resizing.
struct Value {
  enum class Kind { Null, Bool, Int, Real, Text, Ref };
  Kind kind = Kind::Null;
  std::int64_t i = 0;
  double d = 0;
  std::string text;
  std::int32_t ref = 0;  // object id for Ref
};

struct MemberType {
  std::uint8_t binaryType = 0;
  std::uint8_t primitive = 0;  // for kPrimitive and kPrimitiveArray
};

// `names` and `types` run in parallel, and entry k of both describes values[k] of every object of
// the class.
struct ClassMeta {
  std::string name;
  std::vector<std::string> names;
  std::vector<MemberType> types;
};

// Arrays have no `meta`, so className() is empty for them and MemberView::Find finds nothing.
struct Object {
  bool isArray = false;
  // Shared with every instance of the class, so repeated class records cost no copies.
  std::shared_ptr<const ClassMeta> meta;
  std::vector<Value> values;  // member values, or array elements

  const std::string& className() const {
    // Static because the function returns a reference, which needs a string that outlives the
    // call.
    static const std::string none;
    return meta ? meta->name : none;
  }
};

// Keeps only a view of the input, so the bytes must stay alive during Run; the texts it stores are
// copies.
class Parser {
 public:
  explicit Parser(std::string_view bytes) : in_(bytes) {}

  void Run() {
    if (in_.size() > LegacyReader::kMaxFileBytes) Fail("file is too large");
    if (U8() != kHeader) Fail("no serialization header");
    // Only remembered here, as the root object itself has not been read yet. Root() is therefore
    // meaningful only after Run.
    rootId_ = I32();
    I32();  // header id
    std::int32_t major = I32(), minor = I32();
    if (major != 1 || minor != 0) Fail("unknown format version");
    // Only the end record leaves the loop. A file that stops without one fails in U8 as truncated,
    // and bytes after it are not looked at.
    for (;;) {
      std::uint8_t type = U8();
      if (type == kMessageEnd) break;
      ReadRecord(type, 0);
    }
  }

  const Object& Root() const { return ObjectAt(rootId_, "root object"); }

  // Strings live in a table of their own, so a reference to a string fails here just like an
  // unknown id.
  const Object& ObjectAt(std::int32_t id, const char* what) const {
    auto it = objects_.find(id);
    if (it == objects_.end()) Fail(std::string(what) + " is missing");
    return it->second;
  }

  // A member value with references to strings resolved (shared strings are references).
  const Value& Resolve(const Value& v) const {
    // One step is enough because strings_ holds only Text values. A reference to an object comes
    // back unchanged for the caller to pass to ObjectAt.
    if (v.kind != Value::Kind::Ref) return v;
    auto s = strings_.find(v.ref);
    if (s != strings_.end()) return s->second;
    return v;
  }

 private:
  // --- bytes ---
  void Need(size_t n) const {
    // Compares with the bytes left instead of adding `n` to pos_, a sum that could wrap. pos_
    // never passes the end, so the subtraction cannot.
    if (in_.size() - pos_ < n) Fail("truncated");
  }
  std::uint8_t U8() {
    Need(1);
    return static_cast<std::uint8_t>(in_[pos_++]);
  }
  std::uint64_t UIntLE(size_t n) {
    Need(n);
    std::uint64_t v = 0;
    // Assembled byte by byte, so the host's byte order and alignment do not matter: 2C 01 gives
    // 0x2C | 0x01 << 8 = 300.
    for (size_t k = 0; k < n; ++k) v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(in_[pos_ + k])) << (8 * k);
    pos_ += n;
    return v;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(UIntLE(4))); }
  // `minBytesEach` is the least an item takes in the file: with 1 and ten bytes left, a count of
  // 11 fails. Callers pass 0 where null runs can stand for many items, or where they check the
  // length themselves.
  std::int32_t Count(size_t minBytesEach) {
    std::int32_t n = I32();
    if (n < 0) Fail("negative count");
    if (minBytesEach > 0 && static_cast<size_t>(n) > (in_.size() - pos_) / minBytesEach) Fail("count exceeds file");
    return n;
  }
  // Length-prefixed string: 7 bits per byte, 1 to 5 bytes of length, then UTF-8 bytes.
  std::string Lps() {
    std::uint32_t length = 0;
    for (int k = 0;; ++k) {
      std::uint8_t b = U8();
      // The fifth byte may add only bits 28 to 30, which keeps the length below 2^31. The mask
      // covers the continuation bit too, so the loop ends here at the latest. For example, AC 02
      // gives 0x2C + (2 << 7) = 300.
      if (k == 4 && (b & 0xF8)) Fail("string length out of range");
      length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * k);
      if (!(b & 0x80)) break;
    }
    Need(length);
    std::string s = Utf8::Repair(in_.substr(pos_, length));
    // Moves by the encoded length, not by the size of the repaired text, to land on the next
    // field.
    pos_ += length;
    return s;
  }
  // Has to be called before the space is reserved, so that a large count fails before it costs
  // memory. values_ never exceeds the limit, so the subtraction cannot wrap.
  void Spend(size_t n) {
    if (n > kMaxValues - values_) Fail("too many values");
    values_ += n;
  }

  // --- records ---
  Value Primitive(std::uint8_t type) {
    // Integers of all widths but UInt64 end up in `i`, so later code needs a single range check,
    // in ToInt.
    Value v;
    switch (type) {
      case kBoolean:
        v.kind = Value::Kind::Bool;
        v.i = U8() != 0;
        break;
      case kByte:
        v.kind = Value::Kind::Int;
        v.i = U8();
        break;
      case kSByte:
        v.kind = Value::Kind::Int;
        // The cast to the narrow signed type restores the sign before widening: 0xFF becomes -1,
        // not 255. Int16 does the same below.
        v.i = static_cast<std::int8_t>(U8());
        break;
      case kInt16:
        v.kind = Value::Kind::Int;
        v.i = static_cast<std::int16_t>(UIntLE(2));
        break;
      case kUInt16:
        v.kind = Value::Kind::Int;
        v.i = static_cast<std::uint16_t>(UIntLE(2));
        break;
      case kInt32:
        v.kind = Value::Kind::Int;
        v.i = I32();
        break;
      case kUInt32:
        v.kind = Value::Kind::Int;
        v.i = static_cast<std::uint32_t>(UIntLE(4));
        break;
      case kInt64:
      // Times are kept as their raw 64 bits and are not interpreted.
      case kTimeSpan:
      case kDateTime:
        v.kind = Value::Kind::Int;
        v.i = static_cast<std::int64_t>(UIntLE(8));
        break;
      // May exceed the signed 64-bit range, so it is kept as Real. ToInt therefore refuses it for
      // an integer field, even when the value is small.
      case kUInt64: {
        std::uint64_t u = UIntLE(8);
        v.kind = Value::Kind::Real;
        v.d = static_cast<double>(u);
        break;
      }
      case kSingle: {
        auto bits = static_cast<std::uint32_t>(UIntLE(4));
        float f;
        std::memcpy(&f, &bits, 4);
        v.kind = Value::Kind::Real;
        v.d = f;
        break;
      }
      case kDouble: {
        std::uint64_t bits = UIntLE(8);
        std::memcpy(&v.d, &bits, 8);
        v.kind = Value::Kind::Real;
        break;
      }
      case kChar: {
        std::uint8_t lead = U8();
        // The lead byte of the UTF-8 sequence tells how many bytes follow, so 0xE2 skips two more
        // and the next value starts at the right place.
        size_t extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        Need(extra);
        pos_ += extra;
        v.kind = Value::Kind::Int;
        v.i = lead;
        break;
      }
      // Stored in the stream as length-prefixed text, not as binary digits.
      case kDecimal:
        v.kind = Value::Kind::Text;
        v.text = Lps();
        break;
      case kStringPrimitive:
        v.kind = Value::Kind::Text;
        v.text = Lps();
        break;
      case kNullPrimitive: break;
      default: Fail("unknown primitive type " + std::to_string(type));
    }
    return v;
  }

  void Store(std::int32_t id, Object object) {
    // Objects and strings share one id space, so both tables are checked. A second use would make
    // references ambiguous.
    if (objects_.count(id) || strings_.count(id)) Fail("object id used twice");
    objects_.emplace(id, std::move(object));
  }

  // Does not check that the target exists, because references to later objects are legal; ObjectAt
  // checks when the reference is followed.
  Value RefTo(std::int32_t id) {
    Value v;
    v.kind = Value::Kind::Ref;
    v.ref = id;
    return v;
  }

  // The stream holds all names, then all type bytes, then the extra data of those types that have
  // any. That is why the types are walked twice.
  ClassMeta ReadClassInfo(bool withTypes, bool withLibrary) {
    ClassMeta meta;
    meta.name = Lps();
    // Each name takes at least its length byte, so the count is bounded by the remaining bytes
    // before anything is reserved.
    std::int32_t members = Count(1);
    meta.names.reserve(static_cast<size_t>(members));
    for (std::int32_t k = 0; k < members; ++k) meta.names.push_back(Lps());
    if (!withTypes) Fail("class without member types");
    meta.types.resize(static_cast<size_t>(members));
    for (auto& t : meta.types) {
      t.binaryType = U8();
      if (t.binaryType > kPrimitiveArray) Fail("unknown member type");
    }
    for (auto& t : meta.types) {
      switch (t.binaryType) {
        case kPrimitive:
        case kPrimitiveArray: t.primitive = U8(); break;
        // Class names and library ids are read only to step over them; leaving them unread would
        // shift everything after.
        case kSystemClass: Lps(); break;
        case kClass:
          Lps();
          I32();
          break;
        default: break;
      }
    }
    if (withLibrary) I32();
    return meta;
  }

  // Values follow in the order of the metadata. The object is stored after its members, so objects
  // written inline are in the table before the one that holds them.
  void ReadClass(std::int32_t id, const std::shared_ptr<const ClassMeta>& meta, int depth) {
    Spend(meta->types.size());
    Object object;
    object.meta = meta;
    object.values.reserve(meta->types.size());
    for (const auto& t : meta->types) {
      if (t.binaryType == kPrimitive) {
        object.values.push_back(Primitive(t.primitive));
      } else {
        object.values.push_back(ReadRecord(U8(), depth + 1));
      }
    }
    Store(id, std::move(object));
  }

  void ReadArrayElements(std::int32_t id, std::int32_t length, std::uint8_t elementType, std::uint8_t primitive,
                         int depth) {
    // Null runs let a short file claim a long array, so for record elements this budget is what
    // limits the reservation below.
    Spend(static_cast<size_t>(length));
    Object array;
    array.isArray = true;
    array.values.reserve(static_cast<size_t>(length));
    if (elementType == kPrimitive) {
      for (std::int32_t k = 0; k < length; ++k) array.values.push_back(Primitive(primitive));
    } else {
      // Loops on the filled size, not a counter, because one record can fill several slots: for
      // length 5, a string and then a run of 4 take two rounds.
      while (array.values.size() < static_cast<size_t>(length)) {
        std::uint8_t type = U8();
        if (type == kObjectNullMultiple256 || type == kObjectNullMultiple) {
          size_t nulls = type == kObjectNullMultiple256 ? U8() : static_cast<size_t>(Count(0));
          // Compared with the free slots, so a run cannot grow the array beyond its declared
          // length.
          if (nulls > static_cast<size_t>(length) - array.values.size()) Fail("null run past the array's end");
          array.values.resize(array.values.size() + nulls);
        } else {
          array.values.push_back(ReadRecord(type, depth + 1));
        }
      }
    }
    Store(id, std::move(array));
  }

  // One record, given its type byte. Inline objects are stored by id and give a reference.
  Value ReadRecord(std::uint8_t type, int depth) {
    // Run starts at 0, and each member or element read as a record of its own adds one.
    if (depth > kMaxDepth) Fail("records nested too deeply");
    switch (type) {
      case kBinaryLibrary:
        I32();
        Lps();
        // A library record may precede the record that needs it, even inside a member list.
        return depth == 0 ? Value{} : ReadRecord(U8(), depth);
      case kClassWithMembersAndTypes:
      case kSystemClassWithMembersAndTypes: {
        std::int32_t id = I32();
        auto meta = std::make_shared<const ClassMeta>(ReadClassInfo(true, type == kClassWithMembersAndTypes));
        // The object's id also names its class metadata, which later kClassWithId records look up.
        if (metas_.count(id)) Fail("class metadata id used twice");
        // Registered before the members are read, since a member may itself be an instance of this
        // class that refers to this metadata.
        metas_[id] = meta;
        ReadClass(id, meta, depth);
        return RefTo(id);
      }
      case kClassWithMembers:
      case kSystemClassWithMembers: Fail("class without member types");
      case kClassWithId: {
        std::int32_t id = I32();
        std::int32_t metaId = I32();
        auto it = metas_.find(metaId);
        if (it == metas_.end()) Fail("class refers to unknown metadata");
        // Copies the pointer because reading the members can add to metas_ and invalidate the
        // iterator.
        auto meta = it->second;
        ReadClass(id, meta, depth);
        return RefTo(id);
      }
      case kBinaryObjectString: {
        std::int32_t id = I32();
        Value v;
        v.kind = Value::Kind::Text;
        v.text = Lps();
        if (objects_.count(id) || strings_.count(id)) Fail("object id used twice");
        // Both stored and returned: the member that holds the string gets its text at once, and
        // later references find it by id.
        strings_[id] = v;
        return v;
      }
      case kMemberPrimitiveTyped: return Primitive(U8());
      case kMemberReference: return RefTo(I32());
      case kObjectNull: return Value{};
      case kArraySinglePrimitive: {
        std::int32_t id = I32();
        std::int32_t length = Count(0);
        std::uint8_t primitive = U8();
        if (primitive == kNullPrimitive || primitive == kStringPrimitive || primitive == kDecimal)
          Fail("unsupported primitive array");
        // The primitives still allowed take at least one byte each, so a length above the bytes
        // left cannot be genuine.
        if (static_cast<size_t>(length) > in_.size() - pos_) Fail("array exceeds file");
        ReadArrayElements(id, length, kPrimitive, primitive, depth);
        return RefTo(id);
      }
      case kArraySingleObject:
      case kArraySingleString: {
        std::int32_t id = I32();
        std::int32_t length = Count(0);
        ReadArrayElements(id, length, kObject, 0, depth);
        return RefTo(id);
      }
      case kBinaryArray: {
        std::int32_t id = I32();
        std::uint8_t shape = U8();
        std::int32_t rank = I32();
        // Other shapes carry several lengths or lower bounds, which the code below does not read.
        if (shape != 0 || rank != 1) Fail("only single-dimension arrays are supported");
        std::int32_t length = Count(0);
        std::uint8_t elementType = U8();
        std::uint8_t primitive = 0;
        switch (elementType) {
          case kPrimitive:
          case kPrimitiveArray: primitive = U8(); break;
          case kSystemClass: Lps(); break;
          case kClass:
            Lps();
            I32();
            break;
          default:
            // The element types that land here without failing have no extra data to step over.
            if (elementType > kPrimitiveArray) Fail("unknown array element type");
        }
        if (elementType == kPrimitive) {
          if (primitive == kNullPrimitive || primitive == kStringPrimitive || primitive == kDecimal)
            Fail("unsupported primitive array");
          if (static_cast<size_t>(length) > in_.size() - pos_) Fail("array exceeds file");
        }
        // All elements that are not primitives are read as records, so their exact type no longer
        // matters and kObject stands for them.
        ReadArrayElements(id, length, elementType == kPrimitive ? kPrimitive : kObject, primitive, depth);
        return RefTo(id);
      }
      // ReadArrayElements takes null runs itself before calling this, so one that arrives here
      // stands at top level or in a member list.
      case kObjectNullMultiple256:
      case kObjectNullMultiple: Fail("null run outside an array");
      case kHeader: Fail("second header");
      case kMessageEnd: Fail("message ends inside a record");
      default: Fail("unknown record type " + std::to_string(type));
    }
  }

  std::string_view in_;
  size_t pos_ = 0;
  // Running total for the whole file; it is not reset between objects.
  size_t values_ = 0;
  std::int32_t rootId_ = 0;
  std::unordered_map<std::int32_t, Object> objects_;
  std::unordered_map<std::int32_t, Value> strings_;
  std::unordered_map<std::int32_t, std::shared_ptr<const ClassMeta>> metas_;
};

// Typed views of the root object's members, looked up by name. Absent members keep the
// record's defaults, as they did for the earlier version when a field was added.
class MemberView {
 public:
  MemberView(const Parser& parser, const Object& object) : parser_(parser), object_(object) {}

  // An absent member leaves the field alone, but one that is present and null, or not an integer,
  // fails.
  void operator()(const char* name, int& field) const {
    if (const Value* v = Find(name)) field = ToInt(*v, name);
  }
  void operator()(const char* name, float& field) const {
    const Value* v = Find(name);
    if (!v) return;
    if (v->kind == Value::Kind::Real) {
      // NaN and the infinities become 0. Finite values are clamped first, because converting a
      // double outside float's range is undefined: 1e300 becomes the largest float.
      double d = std::isfinite(v->d) ? v->d : 0.0;
      field = static_cast<float>(std::clamp(d, -static_cast<double>(std::numeric_limits<float>::max()),
                                            static_cast<double>(std::numeric_limits<float>::max())));
    } else if (v->kind == Value::Kind::Int) {
      field = static_cast<float>(v->i);
    } else {
      Fail(std::string("member ") + name + " is not a number");
    }
  }
  void operator()(const char* name, bool& field) const {
    const Value* v = Find(name);
    if (!v) return;
    if (v->kind != Value::Kind::Bool) Fail(std::string("member ") + name + " is not a boolean");
    field = v->i != 0;
  }
  void operator()(const char* name, std::string& field) const {
    const Value* v = Find(name);
    if (!v || v->kind == Value::Kind::Null) return;  // a null string reads as empty
    if (v->kind != Value::Kind::Text) Fail(std::string("member ") + name + " is not a string");
    field = v->text;
  }
  void operator()(const char* name, std::vector<int>& field) const {
    const Value* v = Find(name);
    if (!v || v->kind == Value::Kind::Null) return;  // a null list reads as empty
    if (v->kind != Value::Kind::Ref) Fail(std::string("member ") + name + " is not a list");
    const Object& list = parser_.ObjectAt(v->ref, name);
    const Object* items = &list;
    // -1 marks a plain array, of which all elements count; for a List the size comes from its
    // _size member.
    std::int64_t size = -1;
    if (!list.isArray) {
      // List<int>: the backing array may be longer than the list; only _size items count.
      if (list.className().rfind("System.Collections.Generic.List`1", 0) != 0)
        Fail(std::string("member ") + name + " is not a list of integers");
      MemberView inner(parser_, list);
      // The pointers lead into the parser's tables, not into `inner`, so they stay valid after
      // this block.
      const Value* itemsValue = inner.Find("_items");
      const Value* sizeValue = inner.Find("_size");
      if (!itemsValue || !sizeValue || sizeValue->kind != Value::Kind::Int) Fail("list without _items or _size");
      size = sizeValue->i;
      if (itemsValue->kind == Value::Kind::Null) {
        if (size != 0) Fail("list of nonzero size without items");
        field.clear();
        return;
      }
      if (itemsValue->kind != Value::Kind::Ref) Fail("list items are not an array");
      items = &parser_.ObjectAt(itemsValue->ref, "list items");
      if (!items->isArray) Fail("list items are not an array");
    }
    if (size < 0) size = static_cast<std::int64_t>(items->values.size());
    // With eight backing elements, a _size of 5 takes the first five and a _size of 9 fails here,
    // before the loop could read past the end.
    if (size > static_cast<std::int64_t>(items->values.size())) Fail("list _size exceeds its items");
    // Collected aside, so the field keeps its old content if an element turns out not to be an
    // integer.
    std::vector<int> out;
    out.reserve(static_cast<size_t>(size));
    for (std::int64_t k = 0; k < size; ++k)
      out.push_back(ToInt(parser_.Resolve(items->values[static_cast<size_t>(k)]), name));
    field = std::move(out);
  }

  // Gives the first member of that name, with a string reference already resolved, or null when
  // there is none.
  const Value* Find(const std::string& name) const {
    if (!object_.meta) return nullptr;
    const auto& names = object_.meta->names;
    for (size_t k = 0; k < names.size(); ++k)
      if (names[k] == name) return &parser_.Resolve(object_.values[k]);
    return nullptr;
  }

 private:
  static int ToInt(const Value& v, const char* name) {
    // Checked before narrowing: 2147483648 from a UInt32 or Int64 member fails instead of wrapping
    // to a negative number.
    if (v.kind != Value::Kind::Int || v.i < std::numeric_limits<int>::min() || v.i > std::numeric_limits<int>::max())
      Fail(std::string("member ") + name + " is not a 32-bit integer");
    return static_cast<int>(v.i);
  }

  const Parser& parser_;
  const Object& object_;
};

// The class name must match exactly, so a name with a namespace in front is refused.
template <class R>
R ReadAs(std::string_view bytes, const char* className) {
  Parser parser(bytes);
  parser.Run();
  const Object& root = parser.Root();
  if (root.isArray || root.className() != className)
    Fail(std::string("holds ") + (root.isArray ? "an array" : "class " + root.className()) + ", not " + className);
  R record;
  R::Members(record, MemberView(parser, root));
  return record;
}

}  // namespace

User LegacyReader::ReadUser(std::string_view bytes) { return ReadAs<User>(bytes, "User"); }

CustomData LegacyReader::ReadCustomData(std::string_view bytes) { return ReadAs<CustomData>(bytes, "CustomData"); }

// Parses once to learn the class and again inside ReadUser or ReadCustomData, so the dump shows
// the same values and defaults a real import gets.
Json LegacyReader::Dump(std::string_view bytes) {
  Parser parser(bytes);
  parser.Run();
  const Object& root = parser.Root();
  Json out = Json::object();
  if (!root.isArray && root.className() == "User") {
    out["class"] = "User";
    Json members = RecordJson::ToJson(ReadUser(bytes));
    for (auto& [k, v] : members.items()) out[k] = v;
  } else if (!root.isArray && root.className() == "CustomData") {
    out["class"] = "CustomData";
    Json members = RecordJson::ToJson(ReadCustomData(bytes));
    for (auto& [k, v] : members.items()) out[k] = v;
  } else {
    Fail("holds neither a User nor a CustomData");
  }
  return out;
}

}  // namespace game
