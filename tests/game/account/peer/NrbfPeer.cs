// A real .NET BinaryFormatter on the other side of the save file, for the account tests and the
// save benchmark. Modes:
//   read FILE                 print every field of the PlayerData in FILE, one "Name=value" a line
//   write FILE [Name=value]   write a PlayerData: fresh values, changed by the given fields
//   bench N FILE              time N in-memory serializations and deserializations of FILE's record
//                             and N file saves and loads; print median nanoseconds per operation
// Arrays are written as comma-separated values ("1,0,0"), an empty array as "" and a null one as
// "null"; booleans as 1 or 0.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class PlayerData {
    public bool[] Owned;
    public int Equipped;
    public int GameGold;
    public int GameAttribute;
    public int GameDiamond;
    public int UnlockedStage;
    public int Health;
    public int Attack;
    public int Shield;
    public int Stemina;
    public int LastPlayedStage;
    public int EquippedItem;
    public int ExCal;
    public bool DHDBanner;
    public bool sound;
    public bool vibe;
    public bool Tutorialing;
    public bool[] ItemOwned;
    public int[] AttributeLevel;

    public PlayerData() {
        Owned = new bool[6];
        Owned[0] = true;
        UnlockedStage = 1;
        EquippedItem = -1;
        ExCal = -1;
        sound = true;
        vibe = true;
        Tutorialing = true;
        ItemOwned = new bool[50];
        AttributeLevel = new int[12];
    }
}

// The game's files name their own code library; any of them maps to this PlayerData.
sealed class AnyAssemblyBinder : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        if (typeName == "PlayerData") return typeof(PlayerData);
        throw new SerializationException("unexpected type " + typeName);
    }
}

public static class NrbfPeer {
    static BinaryFormatter Formatter() {
        var f = new BinaryFormatter();
        f.Binder = new AnyAssemblyBinder();
        return f;
    }

    static string Text(object v) {
        if (v == null) return "null";
        if (v is bool) return (bool)v ? "1" : "0";
        if (v is bool[]) return string.Join(",", ((bool[])v).Select(b => b ? "1" : "0"));
        if (v is int[]) return string.Join(",", ((int[])v).Select(i => i.ToString()));
        return v.ToString();
    }

    static object Parse(Type t, string s) {
        if (t.IsArray && s == "null") return null;
        if (t == typeof(int)) return int.Parse(s);
        if (t == typeof(bool)) return s == "1";
        string[] parts = s.Length == 0 ? new string[0] : s.Split(',');
        if (t == typeof(bool[])) return parts.Select(p => p == "1").ToArray();
        if (t == typeof(int[])) return parts.Select(int.Parse).ToArray();
        throw new ArgumentException("unsupported field type " + t);
    }

    static FieldInfo[] Fields() {
        // Declaration order, the order the file holds them in.
        return typeof(PlayerData).GetFields(BindingFlags.Public | BindingFlags.Instance)
            .OrderBy(f => f.MetadataToken).ToArray();
    }

    static int Read(string path) {
        object o;
        using (var s = File.OpenRead(path)) o = Formatter().Deserialize(s);
        var pd = o as PlayerData;
        if (pd == null) { Console.Error.WriteLine("root is not a PlayerData"); return 2; }
        foreach (var f in Fields()) Console.WriteLine(f.Name + "=" + Text(f.GetValue(pd)));
        return 0;
    }

    static int Write(string path, IEnumerable<string> assignments) {
        var pd = new PlayerData();
        var fields = Fields().ToDictionary(f => f.Name);
        foreach (var a in assignments) {
            int eq = a.IndexOf('=');
            var f = fields[a.Substring(0, eq)];
            f.SetValue(pd, Parse(f.FieldType, a.Substring(eq + 1)));
        }
        using (var s = File.Create(path)) Formatter().Serialize(s, pd);
        return 0;
    }

    static double Median(List<double> v) { v.Sort(); return v[v.Count / 2]; }

    // Median over batches of the nanoseconds per operation of one batch.
    static double Time(int n, Action op) {
        const int batches = 9;
        int per = Math.Max(1, n / batches);
        for (int i = 0; i < per; ++i) op();  // warm-up: JIT and caches
        var results = new List<double>();
        for (int b = 0; b < batches; ++b) {
            var sw = Stopwatch.StartNew();
            for (int i = 0; i < per; ++i) op();
            sw.Stop();
            results.Add(sw.Elapsed.TotalMilliseconds * 1e6 / per);
        }
        return Median(results);
    }

    static int Bench(int n, string path) {
        var f = Formatter();
        byte[] bytes = File.ReadAllBytes(path);
        PlayerData pd;
        using (var s = new MemoryStream(bytes)) pd = (PlayerData)f.Deserialize(s);
        var buffer = new MemoryStream();
        string scratch = path + ".mono";
        double encode = Time(n, () => { buffer.SetLength(0); f.Serialize(buffer, pd); });
        double decode = Time(n, () => { using (var s = new MemoryStream(bytes)) f.Deserialize(s); });
        // The game's own save: delete, create anew, serialize, close.
        double save = Time(n, () => {
            if (File.Exists(scratch)) File.Delete(scratch);
            using (var s = File.Create(scratch)) f.Serialize(s, pd);
        });
        double load = Time(n, () => { using (var s = File.OpenRead(scratch)) f.Deserialize(s); });
        File.Delete(scratch);
        Console.WriteLine("encode_ns=" + encode.ToString("F0"));
        Console.WriteLine("decode_ns=" + decode.ToString("F0"));
        Console.WriteLine("save_ns=" + save.ToString("F0"));
        Console.WriteLine("load_ns=" + load.ToString("F0"));
        return 0;
    }

    public static int Main(string[] args) {
        try {
            if (args.Length >= 2 && args[0] == "read") return Read(args[1]);
            if (args.Length >= 2 && args[0] == "write") return Write(args[1], args.Skip(2));
            if (args.Length >= 3 && args[0] == "bench") return Bench(int.Parse(args[1]), args[2]);
        } catch (Exception e) {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
            return 3;
        }
        Console.Error.WriteLine("usage: NrbfPeer read FILE | write FILE [Name=value...] | bench N FILE");
        return 1;
    }
}
